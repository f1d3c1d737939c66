// The card model: histogram, classification and the names of plays.
#include "rules/card_model.h"

#include <array>
#include <bit>
#include <cstdint>

namespace rules {

namespace {
// Indexed by kind 0..18; kindName guards the index and gives an empty string outside it.
constexpr std::array<const char*, 19> kKindNames = {"猫猫", "斧头", "红拾", "高高", "长二", "梅子", "中三",
                                                    "和牌", "一四", "拐子", "人牌", "叫鸡", "二五", "地牌",
                                                    "胖八", "三五", "天牌", "红九", "弯边"};
constexpr std::array<const char*, 4> kFamilyPlayNames = {"和五", "人七", "地八", "天九"};
// Indexed by the number of cards; entry 0 and any count above 12 give no word.
constexpr std::array<const char*, 13> kCountWords = {"",   "块", "俩", "三", "四",   "五",  "六",
                                                     "七", "八", "九", "十", "十一", "十二"};
constexpr const char* kSpecialPlay = "特殊出法。";
}  // namespace

const char* kindName(CardKind k) {
    return (k >= 0 && k < static_cast<CardKind>(kKindNames.size())) ? kKindNames[static_cast<std::size_t>(k)]
                                                                    : "";
}

// Entry 0 stays zero, kind k lands in entry k+1, and entries 22..25 get the family totals. The
// fill lets a caller reuse one histogram. Kinds outside 0..kKindCount-1 are skipped.
void buildKindHistogram(std::span<const CardKind> cards, KindHistogram& h) {
    h.fill(0);
    for (CardKind k : cards) {
        if (k >= 0 && k < lanvorn::kKindCount) ++countOf(h, k);
    }
    // Family totals for 和 (7), 人 (10), 地 (13), 天 (16): only with the head and a partner. The
    // test is written with & and | so that it needs no branch: it changes from hand to hand.
    for (int f = 0; f < 4; ++f) {
        // The heads are 7, 10, 13 and 16, with partners head+1 and head+2. For f 1, two 人牌 and one
        // 二五 give 3 in entry 23, but two 人牌 alone give 0.
        const CardKind head = static_cast<CardKind>(7 + 3 * f);
        const auto c0 = countOf(h, head), c1 = countOf(h, head + 1), c2 = countOf(h, head + 2);
        const bool family = (c0 != 0) & ((c1 != 0) | (c2 != 0));
        h[kHeFamilyEntry + static_cast<std::size_t>(f)] =
            static_cast<std::int16_t>(family ? c0 + c1 + c2 : 0);
    }
}

KindHistogram buildKindHistogram(std::span<const CardKind> cards) {
    KindHistogram h;
    buildKindHistogram(cards, h);
    return h;
}

int lacksMainCard(std::span<const CardKind> cards, KindHistogram& h) {
    buildKindHistogram(cards, h);
    using namespace kind;
    return (countOf(h, hepai) == 0 && countOf(h, renpai) == 0 && countOf(h, dipai) == 0 &&
            countOf(h, tianpai) == 0)
               ? 1
               : 0;
}

PlayType classifyPlay(std::span<const CardKind> cards) {
    if (cards.empty()) return play::empty;
    // Only which kinds are present matters: one bit per kind.
    std::uint32_t present = 0;
    for (CardKind k : cards) {
        // Duplicates set the same bit.
        if (k >= 0 && k < lanvorn::kKindCount) present |= 1u << k;
    }
    auto has = [&](CardKind k) { return (present >> k & 1u) != 0; };
    // (2<<to)-(1<<from) sets bits from..to inclusive; for 人牌..弯边 it tests kinds 10 to 18.
    auto anyIn = [&](CardKind from, CardKind to) { return (present & ((2u << to) - (1u << from))) != 0; };
    const std::uint32_t named = present & ((1u << lanvorn::kNamedKindCount) - 1);
    if (named == 0) return play::none;
    const auto low = static_cast<CardKind>(std::countr_zero(named));

    using namespace kind;
    // A family play needs its head as the lowest kind, a partner, and nothing above the family.
    // 和牌+一四 gives 19, while 和牌+一四+人牌 falls through and gives 27.
    if (low == hepai && (has(yisi) || has(guaizi)) && !anyIn(renpai, wanbian)) return play::heWu;
    if (low == renpai && (has(jiaoji) || has(erwu)) && !anyIn(dipai, wanbian)) return play::renQi;
    if (low == dipai && (has(pangba) || has(sanwu)) && !anyIn(tianpai, wanbian)) return play::diBa;
    // 天九 needs no upper check: its partners, 17 and 18, are the top kinds.
    if (low == tianpai && (has(hongjiu) || has(wanbian))) return play::tianJiu;
    if (low == hongjiu && has(wanbian)) return play::hongjiuWanbian;
    if (low == pangba && has(sanwu) && !anyIn(tianpai, wanbian)) return play::pangbaSanwu;
    if (low == jiaoji && has(erwu) && !anyIn(dipai, wanbian)) return play::jiaojiErwu;
    if (low == yisi && has(guaizi) && !anyIn(renpai, wanbian)) return play::yisiGuaizi;
    // Clearing the lowest bit leaves zero only when one kind is present, and that kind is the
    // type: bit 7 alone gives 7.
    return (named & (named - 1)) != 0 ? play::invalid : low;
}

std::string describePlay(std::span<const CardKind> cards) {
    const PlayType t = classifyPlay(cards);
    const std::size_t n = cards.size();
    const char* countWord = n < kCountWords.size() ? kCountWords[n] : "";
    // Three cards of kind 16 read 三天牌. Types 19..22 take the family names, and every other type
    // gets the special text.
    if (t >= 0 && t <= 18) return std::string(countWord) + kindName(t);
    if (t >= play::heWu && t <= play::tianJiu)
        return std::string(countWord) + kFamilyPlayNames[t - play::heWu];
    return kSpecialPlay;
}

}  // namespace rules
