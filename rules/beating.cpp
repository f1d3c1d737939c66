// Beating: a set is beaten by as many cards of a single higher kind in the led kind's chain
// (civil, red or black), and a family play by a higher family.
#include "rules/beating.h"

#include <array>

#include "state/global_state.h"

namespace rules {

namespace {
using namespace kind;
// Each table lists, low to high, the kinds that beat a led kind; the computer's choice reads its
// candidates in this order, so the first candidate is the lowest beater held.
constexpr CardKind kBeatLowCivil[] = {changer, meizi, zhongsan, hepai, renpai, dipai, tianpai};
constexpr CardKind kBeatMidCivil[] = {hepai, renpai, dipai, tianpai};
constexpr CardKind kBeatHe[] = {renpai, dipai, tianpai};
constexpr CardKind kBeatRen[] = {dipai, tianpai};
constexpr CardKind kBeatDi[] = {tianpai};
constexpr CardKind kBeatYisi[] = {jiaoji, hongjiu};
constexpr CardKind kBeatJiaoji[] = {hongjiu};
// The third chain runs from 拐子 up to 弯边. 三五 shares 胖八's list, so only 弯边 beats either of them.
constexpr CardKind kBeatGuaizi[] = {erwu, pangba, sanwu, wanbian};
constexpr CardKind kBeatErwu[] = {pangba, sanwu, wanbian};
constexpr CardKind kBeatPangba[] = {wanbian};

// These hold histogram entries, not kinds: the family totals that answer a 和五, 人七 or 地八.
constexpr int kBeatHeWu[] = {kRenFamilyEntry, kDiFamilyEntry, kTianFamilyEntry};
constexpr int kBeatRenQi[] = {kDiFamilyEntry, kTianFamilyEntry};
constexpr int kBeatDiBa[] = {kTianFamilyEntry};
}  // namespace

// The tops of the three chains (16, 17, 18) and the plays 22 and 26 have no beater table at all.
bool isUnbeatable(PlayType t) {
    return t == tianpai || t == hongjiu || t == wanbian || t == play::tianJiu || t == play::hongjiuWanbian;
}

std::span<const CardKind> singleBeaters(PlayType t) {
    switch (t) {
        case maomao:
        case futou:
        case hongshi:
        case gaogao:
            return kBeatLowCivil;
        case changer:
        case meizi:
        case zhongsan:
            return kBeatMidCivil;
        case hepai:
            return kBeatHe;
        case renpai:
            return kBeatRen;
        case dipai:
            return kBeatDi;
        case yisi:
            return kBeatYisi;
        case jiaoji:
            return kBeatJiaoji;
        case guaizi:
            return kBeatGuaizi;
        case erwu:
            return kBeatErwu;
        case pangba:
        case sanwu:
            return kBeatPangba;
        default:
            return {};
    }
}

std::span<const int> familyBeaters(PlayType t) {
    switch (t) {
        case play::heWu:
            return kBeatHeWu;
        case play::renQi:
            return kBeatRenQi;
        case play::diBa:
            return kBeatDiBa;
        default:
            return {};
    }
}

// lastPlayType is written before the early return, so it holds the table's type even when the
// answer is 0.
int canBeat(std::span<const CardKind> cards, std::span<const CardKind> table, Seat /*seat*/) {
    const PlayType t = classifyPlay(table);
    lanvorn::globals().lastPlayType = t;
    if (isUnbeatable(t) || cards.size() < table.size()) return 0;
    return canBeat(buildKindHistogram(cards), cards.size(), t, table.size());
}

// Example: two 和牌 are led (t 7, n 2). A hand with two 人牌 finds countOf(h, renpai) = 2 ≥ 2 and
// returns 1. Types with neither table, such as 27, fall through to 0.
int canBeat(const KindHistogram& h, std::size_t cardCount, PlayType t, std::size_t setSize) {
    if (isUnbeatable(t) || cardCount < setSize) return 0;
    const auto n = static_cast<std::int16_t>(setSize);
    for (CardKind k : singleBeaters(t)) {
        if (countOf(h, k) >= n) return 1;
    }
    // A family total counts the head and its partners together. It is zero without the head and a
    // partner, so a three-card 和五 is beaten by one 地牌 and two 胖八.
    for (int entry : familyBeaters(t)) {
        if (h[static_cast<std::size_t>(entry)] >= n) return 1;
    }
    return 0;
}

}  // namespace rules
