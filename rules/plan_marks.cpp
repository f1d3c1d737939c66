// Unseen cards, plan marks, the tallies of strong cards and the lead plan.
//
// A threat to a lead of h cards is a higher kind of the same chain (or a higher family) of which
// at least h cards are still unseen; the fewer and weaker the threats, the higher the mark.
#include "rules/plan_marks.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "state/global_state.h"

namespace rules {

namespace {

using namespace kind;
using Mark = std::int16_t;

std::int16_t held(const KindHistogram& h, CardKind k) { return countOf(h, k); }
std::int16_t unseenOf(const UnseenCounts& u, CardKind k) { return u[static_cast<std::size_t>(k) + 1]; }

// The higher kinds that threaten a kind, as its chain orders them.
constexpr CardKind kLowCivilThreats[] = {changer, meizi, zhongsan, hepai, renpai, dipai, tianpai};
constexpr CardKind kMidCivilThreats[] = {hepai, renpai, dipai, tianpai};
constexpr CardKind kHepaiThreats[] = {renpai, dipai, tianpai};
constexpr CardKind kRenpaiThreats[] = {dipai, tianpai};
constexpr CardKind kGuaiziThreats[] = {erwu, pangba, sanwu, wanbian};
constexpr CardKind kErwuThreats[] = {pangba, sanwu, wanbian};

// The general table for a kind with several higher kinds, once it is held and threatened: by
// cards held (1, 2, 3, four or more) and threats (1, 2, 3, four or more). Black kinds grade three
// cards against two or three threats one step lower than civil kinds.
constexpr Mark kThreatenedMarks[2][4][4] = {
    {{1, 1, 1, 1}, {8, 5, 2, 2}, {8, 7, 6, 3}, {9, 9, 9, 9}},  // civil and red
    {{1, 1, 1, 1}, {8, 5, 2, 2}, {8, 6, 5, 3}, {9, 9, 9, 9}},  // black
};

template <std::size_t N>
Mark rateAgainstThreats(const KindHistogram& hist, const UnseenCounts& u, CardKind k,
                        const CardKind (&higher)[N], bool black) {
    const int h = held(hist, k);
    // The threats, and how many kinds have exactly three unseen (counted without a branch per
    // kind: which kinds threaten changes from hand to hand).
    int n = 0, threeUnseen = 0;
    for (CardKind t : higher) {
        const int v = unseenOf(u, t);
        n += v >= h ? 1 : 0;
        threeUnseen += v == 3 ? 1 : 0;
    }
    if (h <= 0) return 0;
    if (n == 0) return 10;
    // Three cards against a single threat of which exactly three are unseen.
    if (h == 3 && n == 1 && threeUnseen == 1) return 9;
    return kThreatenedMarks[black ? 1 : 0][std::min(h, 4) - 1][std::min(n, 4) - 1];
}

// 地牌 against 天牌 alone: a pair against three or four unseen 天牌 is as weak as a single card.
Mark rateDipai(const KindHistogram& hist, const UnseenCounts& u) {
    const int h = held(hist, dipai);
    const int top = unseenOf(u, tianpai);
    if (h <= 0) return 0;
    if (top < h) return 10;
    if (h >= 4) return 9;
    if (h == 3) return top == 3 ? 9 : 8;
    if (h == 2 && top == 2) return 8;
    return 1;
}

// 胖八 or 三五 against 弯边 alone (the two do not threaten each other).
Mark ratePangbaSanwu(const KindHistogram& hist, const UnseenCounts& u, CardKind k) {
    const int h = held(hist, k);
    const int top = unseenOf(u, wanbian);
    if (h <= 0) return 0;
    if (top < h) return 10;
    if (h >= 3 && top == h) return 9;
    if (h == 3 && top == 4) return 8;
    if (h == 2 && top == 2) return 8;
    return 1;
}

// 一四 against 叫鸡 and 红九.
Mark rateYisi(const KindHistogram& hist, const UnseenCounts& u) {
    const int h = held(hist, yisi);
    const int uj = unseenOf(u, jiaoji), uh = unseenOf(u, hongjiu);
    if (h <= 0) return 0;
    if (uj < h && uh < h) return 10;
    if (h >= 3) return 9;
    if (h == 2 && uj == 2 && uh == 2) return 8;
    return 1;
}

// 叫鸡 against 红九 alone.
Mark rateJiaoji(const KindHistogram& hist, const UnseenCounts& u) {
    const int h = held(hist, jiaoji);
    const int uh = unseenOf(u, hongjiu);
    if (h <= 0) return 0;
    if (uh < h) return 10;
    if (h >= 4) return 9;
    if (h == 3) return uh == 3 ? 9 : 8;
    if (h == 2 && uh == 2) return 5;
    return 1;
}

bool isTianFamilyHeld(const KindHistogram& hist) {
    return held(hist, tianpai) != 0 && (held(hist, hongjiu) != 0 || held(hist, wanbian) != 0);
}

// The marks of the 和 or 人 family play once its total t is 1..4 and it has n threats whose
// unseen totals are given.
Mark rateSmallFamily(int t, std::span<const int> threats) {
    const int n = static_cast<int>(threats.size());
    const auto all = [&](auto pred) { return std::all_of(threats.begin(), threats.end(), pred); };
    if (all([&](int v) { return v == t; })) return n == 1 ? 9 : (n == 2 ? 8 : 5);
    if (t <= 2) return 1;
    if (all([&](int v) { return v == t + 1; })) return n == 3 ? 4 : 5;
    if (all([&](int v) { return v + 1 < 2 * t; })) return n == 3 ? 2 : 3;
    return 1;
}

struct FamilyGroup {
    CardKind head;
    int markEntry;
    int totalEntry;
};
constexpr FamilyGroup kLowerFamilies[] = {
    {hepai, kHeFamilyMark, kHeFamilyEntry},
    {renpai, kRenFamilyMark, kRenFamilyEntry},
    {dipai, kDiFamilyMark, kDiFamilyEntry},
};

Mark markOf(const PlanMarks& marks, CardKind k) { return marks[static_cast<std::size_t>(k) + 1]; }

// Cards of kinds 0..6 and of the 和, 人 and 地 groups that are marked at least `least`; a group
// counts its whole family total when the family play is so marked.
std::int16_t tallyMarkedAtLeast(const KindHistogram& hist, const PlanMarks& marks, int least) {
    // Each kind adds its cards times the test (0 or 1) rather than behind a branch: the marks
    // change from hand to hand, so such a branch is often mispredicted.
    int sum = 0;
    for (CardKind k = maomao; k <= zhongsan; ++k) sum += held(hist, k) * (markOf(marks, k) >= least);
    for (const auto& f : kLowerFamilies) {
        int kinds = 0;
        for (CardKind k = f.head; k <= f.head + 2; ++k) kinds += held(hist, k) * (markOf(marks, k) >= least);
        sum += marks[static_cast<std::size_t>(f.markEntry)] >= least
                   ? hist[static_cast<std::size_t>(f.totalEntry)]
                   : kinds;
    }
    return static_cast<std::int16_t>(sum);
}

}  // namespace

void countUnseenCards(const KindHistogram& histogram, UnseenCounts& unseen) {
    auto& g = lanvorn::globals();
    // The cards every seat has seen, counted in one pass (kinds 19 and 20 are never unseen).
    std::array<int, lanvorn::kKindCount> seen{};
    for (const auto* pile : {&g.beatenKinds(), &g.eastWonKinds(), &g.northWonKinds(), &g.westWonKinds()}) {
        for (CardKind k : *pile) {
            if (k >= 0 && k < lanvorn::kKindCount) ++seen[static_cast<std::size_t>(k)];
        }
    }
    for (CardKind k = 0; k < lanvorn::kNamedKindCount; ++k) {
        unseen[static_cast<std::size_t>(k) + 1] =
            static_cast<std::int16_t>(4 - seen[static_cast<std::size_t>(k)] - countOf(histogram, k));
    }
    const CardKind heads[] = {renpai, dipai, tianpai};
    for (int f = 0; f < 3; ++f) {
        const CardKind head = heads[f];
        const auto uh = unseenOf(unseen, head), ua = unseenOf(unseen, head + 1),
                   ub = unseenOf(unseen, head + 2);
        // & and |, not && and ||: no branch on what changes from hand to hand.
        const bool threat = (uh != 0) & ((ua != 0) | (ub != 0));
        unseen[static_cast<std::size_t>(kRenFamilyUnseen + f)] =
            threat ? static_cast<std::int16_t>(uh + ua + ub) : 0;
    }
}

std::int16_t rateCivilKind(const KindHistogram& histogram, const UnseenCounts& unseen, int entry) {
    const CardKind k = static_cast<CardKind>(entry - 1);
    switch (k) {
        case maomao:
        case futou:
        case hongshi:
        case gaogao:
            return rateAgainstThreats(histogram, unseen, k, kLowCivilThreats, false);
        case changer:
        case meizi:
        case zhongsan:
            return rateAgainstThreats(histogram, unseen, k, kMidCivilThreats, false);
        case hepai:
            return rateAgainstThreats(histogram, unseen, k, kHepaiThreats, false);
        case renpai:
            return rateAgainstThreats(histogram, unseen, k, kRenpaiThreats, false);
        case dipai:
            return rateDipai(histogram, unseen);
        default:
            return 0;
    }
}

std::int16_t rateRedKind(const KindHistogram& histogram, const UnseenCounts& unseen, int entry) {
    const CardKind k = static_cast<CardKind>(entry - 1);
    if (k == yisi) return rateYisi(histogram, unseen);
    if (k == jiaoji) return rateJiaoji(histogram, unseen);
    return 0;
}

std::int16_t rateBlackKind(const KindHistogram& histogram, const UnseenCounts& unseen, int entry) {
    const CardKind k = static_cast<CardKind>(entry - 1);
    switch (k) {
        case guaizi:
            return rateAgainstThreats(histogram, unseen, k, kGuaiziThreats, true);
        case erwu:
            return rateAgainstThreats(histogram, unseen, k, kErwuThreats, true);
        case pangba:
        case sanwu:
            return ratePangbaSanwu(histogram, unseen, k);
        default:
            return 0;
    }
}

std::int16_t rateFamilyPlay(const KindHistogram& histogram, const UnseenCounts& unseen, int totalEntry) {
    const int t = histogram[static_cast<std::size_t>(totalEntry)];
    if (totalEntry == kDiFamilyEntry) {
        const int v = unseen[kTianFamilyUnseen];
        const int tian = histogram[kTianFamilyEntry];
        if (t == 0) return 0;
        if (v < t) return 10;
        if (v == t || (t >= 5 && t == tian) || t >= 7) return 9;
        if (t >= 3 && t <= 6 && v == t + 1) return 8;
        if (t >= 3 && t <= 6 && v + 1 < 2 * t) return 3;
        return 1;
    }
    if (totalEntry != kHeFamilyEntry && totalEntry != kRenFamilyEntry) return 0;
    if (t == 0) return 0;
    const bool he = totalEntry == kHeFamilyEntry;
    // No single head above the family left unseen: nothing can beat it.
    if ((!he || unseenOf(unseen, renpai) == 0) && unseenOf(unseen, dipai) == 0 &&
        unseenOf(unseen, tianpai) == 0)
        return 10;
    if (t >= 7) return 9;
    if (t == 6) return 8;
    if (t == 5) return 5;
    // At most the three families 人, 地 and 天.
    std::array<int, 3> threatUnseen{};
    std::size_t threats = 0;
    for (int e = he ? kRenFamilyUnseen : kDiFamilyUnseen; e <= kTianFamilyUnseen; ++e) {
        const int v = unseen[static_cast<std::size_t>(e)];
        if (v >= t) threatUnseen[threats++] = v;
    }
    if (threats == 0) return 10;
    return rateSmallFamily(t, std::span<const int>(threatUnseen.data(), threats));
}

LeadPlan planLead(std::span<const CardKind> handKinds, PlanMarks& marks, Seat seat) {
    return planLead(buildKindHistogram(handKinds), handKinds.size(), marks, seat);
}

LeadPlan planLead(const KindHistogram& hist, std::size_t cardCount, PlanMarks& marks, Seat seat) {
    UnseenCounts unseen;
    return planLead(hist, cardCount, marks, seat, unseen);
}

LeadPlan planLead(const KindHistogram& hist, std::size_t cardCount, PlanMarks& marks, Seat seat,
                  UnseenCounts& unseen) {
    auto& g = lanvorn::globals();
    if (seat == seat::hint) seat = seat::east;
    const int won = static_cast<int>(g.pile(lanvorn::GlobalState::wonPileOf(seat)).size());

    g.rated10SingleCards = g.rated10Cards = g.rated9UpCards = g.rated8UpCards = 0;
    countUnseenCards(hist, unseen);

    // Each single kind by its own row (what rateCivilKind, rateRedKind and rateBlackKind choose),
    // called directly.
    const auto mark = [&](CardKind k, Mark m) { marks[static_cast<std::size_t>(k) + 1] = m; };
    for (CardKind k = maomao; k <= gaogao; ++k)
        mark(k, rateAgainstThreats(hist, unseen, k, kLowCivilThreats, false));
    for (CardKind k = changer; k <= zhongsan; ++k)
        mark(k, rateAgainstThreats(hist, unseen, k, kMidCivilThreats, false));
    mark(hepai, rateAgainstThreats(hist, unseen, hepai, kHepaiThreats, false));
    mark(renpai, rateAgainstThreats(hist, unseen, renpai, kRenpaiThreats, false));
    mark(dipai, rateDipai(hist, unseen));
    mark(yisi, rateYisi(hist, unseen));
    mark(jiaoji, rateJiaoji(hist, unseen));
    mark(guaizi, rateAgainstThreats(hist, unseen, guaizi, kGuaiziThreats, true));
    mark(erwu, rateAgainstThreats(hist, unseen, erwu, kErwuThreats, true));
    mark(pangba, ratePangbaSanwu(hist, unseen, pangba));
    mark(sanwu, ratePangbaSanwu(hist, unseen, sanwu));
    for (int e : {kHeFamilyEntry, kRenFamilyEntry, kDiFamilyEntry})
        marks[static_cast<std::size_t>(e - 2)] = rateFamilyPlay(hist, unseen, e);
    marks[kTianFamilyMark] = isTianFamilyHeld(hist) ? 10 : 0;
    for (CardKind k : {tianpai, hongjiu, wanbian})
        marks[static_cast<std::size_t>(k) + 1] = held(hist, k) != 0 ? 10 : 0;

    // The tallies of strong cards.
    int single10 = 0;
    for (CardKind k = 0; k < lanvorn::kNamedKindCount; ++k)
        single10 += held(hist, k) * (markOf(marks, k) == 10);
    int all10 = single10;
    for (const auto& f : kLowerFamilies) {
        if (marks[static_cast<std::size_t>(f.markEntry)] != 10) continue;
        // A family's cards count once: take off those already counted as single kinds.
        all10 += hist[static_cast<std::size_t>(f.totalEntry)];
        for (CardKind k = f.head; k <= f.head + 2; ++k) {
            if (markOf(marks, k) == 10) all10 -= held(hist, k);
        }
    }
    g.rated10SingleCards = static_cast<std::int16_t>(single10);
    g.rated10Cards = static_cast<std::int16_t>(all10);
    g.rated9UpCards = tallyMarkedAtLeast(hist, marks, 9);
    g.rated8UpCards = tallyMarkedAtLeast(hist, marks, 8);

    const int need = g.wonCardsToWin - won - 1;
    if (g.rated10SingleCards >= need) return leadPlan::topMarkedKind;
    if (g.rated10Cards >= need) return leadPlan::byMark10;
    if (g.rated9UpCards >= need) return leadPlan::byMark9;
    if (g.rated8UpCards >= need) return leadPlan::byMark8;
    if (won + static_cast<int>(cardCount) < 15) return leadPlan::byHandSize;
    return leadPlan::randomTactics;
}

PlanMarks& planMarksOf(Seat seat) {
    auto& g = lanvorn::globals();
    if (seat == seat::north) return g.northPlanMarks;
    if (seat == seat::west) return g.westPlanMarks;
    return g.hintPlanMarks;
}

}  // namespace rules
