// The lead tactics that follow the plan marks.
#include "rules/lead_tactics.h"

#include <array>

#include "rules/game_services.h"
#include "state/global_state.h"

namespace rules {

namespace {

using lanvorn::globals;
using namespace kind;

// One row of the walk shared by the lead by mark and the tier search: a single kind led whole,
// or a family led with its partners.
struct MarkedPlay {
    int marksEntry;
    CardKind singleKind;  // -1 for a family row
    int familyNumber;     // 0 for a single-kind row
};

// Kinds 7..15 with each family ahead of its own head and partners.
constexpr std::array<MarkedPlay, 12> kFamilyOrder = {{
    {kHeFamilyMark, -1, family::he},
    {8, hepai, 0},
    {9, yisi, 0},
    {10, guaizi, 0},
    {kRenFamilyMark, -1, family::ren},
    {11, renpai, 0},
    {12, jiaoji, 0},
    {13, erwu, 0},
    {kDiFamilyMark, -1, family::di},
    {14, dipai, 0},
    {15, pangba, 0},
    {16, sanwu, 0},
}};

void leadRow(const MarkedPlay& row, const KindHistogram& histogram, Seat seat) {
    if (row.familyNumber != 0)
        leadFamily(histogram, seat, row.familyNumber);
    else
        leadKindWhole(histogram, row.singleKind, seat);
}

// The first of kinds 0..15 marked exactly 10, or -1.
CardKind firstKindMarked10(const PlanMarks& marks) {
    for (CardKind k = maomao; k <= sanwu; ++k)
        if (markOf(marks, k) == 10) return k;
    return -1;
}

// The tier search of the lead by hand size, with threshold 9 or 8. 1 when it led.
int tierSearch(const PlanMarks& marks, const KindHistogram& histogram, Seat seat, int threshold) {
    for (CardKind k = maomao; k <= zhongsan; ++k) {
        if (countOf(histogram, k) != 0 && markOf(marks, k) >= threshold) {
            leadKindWhole(histogram, k, seat);
            return 1;
        }
    }
    // A kind not held is marked 0, so the marks alone say what is held here.
    for (const MarkedPlay& row : kFamilyOrder) {
        if (marks[static_cast<std::size_t>(row.marksEntry)] >= threshold) {
            leadRow(row, histogram, seat);
            return 1;
        }
    }
    if (holdsTopKinds(histogram)) {
        leadFamily(histogram, seat, family::tian);
        return 1;
    }
    return 0;
}

}  // namespace

bool holdsTopKinds(const KindHistogram& histogram) {
    return countOf(histogram, tianpai) != 0 || countOf(histogram, hongjiu) != 0 ||
           countOf(histogram, wanbian) != 0;
}

void leadKindWhole(const KindHistogram& histogram, CardKind k, Seat seat) {
    const int held = countOf(histogram, k);
    if (held > 0) services().executePlay(k, held, seat);
}

int leadFamily(const KindHistogram& histogram, Seat seat, int familyNumber) {
    auto& g = globals();
    g.chosenCounts.fill(0);
    const std::size_t totalEntry = familyNumber == family::di    ? kDiFamilyEntry
                                   : familyNumber == family::ren ? kRenFamilyEntry
                                   : familyNumber == family::he  ? kHeFamilyEntry
                                                                 : 0;
    if (totalEntry != 0 && histogram[totalEntry] == 0) return 0;

    g.computerBusy = 1;
    const CardKind head = familyHead(familyNumber);
    for (std::size_t i = 1; i <= 3; ++i) {
        const CardKind k = static_cast<CardKind>(head + static_cast<CardKind>(i - 1));
        g.chosenKinds[i] = k;
        g.chosenCounts[i] = countOf(histogram, k);
    }
    for (std::size_t i = 1; i <= 3; ++i)
        if (g.chosenCounts[i] != 0) services().executePlay(g.chosenKinds[i], g.chosenCounts[i], seat);
    g.computerBusy = 0;
    return 1;
}

int leadTopMarkedKind(const PlanMarks& marks, const KindHistogram& histogram, Seat seat) {
    if (const CardKind k = firstKindMarked10(marks); k >= 0) {
        leadKindWhole(histogram, k, seat);
        return 1;
    }
    if (holdsTopKinds(histogram)) {
        leadFamily(histogram, seat, family::tian);
        return 1;
    }
    return 0;
}

int leadByMark(const PlanMarks& marks, const KindHistogram& histogram, Seat seat, std::int16_t mark) {
    for (CardKind k = maomao; k <= zhongsan; ++k) {
        if (markOf(marks, k) == mark) {
            leadKindWhole(histogram, k, seat);
            return 1;
        }
    }
    for (const MarkedPlay& row : kFamilyOrder) {
        if (marks[static_cast<std::size_t>(row.marksEntry)] == mark) {
            leadRow(row, histogram, seat);
            return 1;
        }
    }
    // 天牌, 红九 and 弯边 go out only together, as the 天 family, and only in a search for 10.
    if (mark == 10 && holdsTopKinds(histogram)) {
        leadFamily(histogram, seat, family::tian);
        return 1;
    }
    return 0;
}

int leadByHandSize(std::span<const CardKind> handKinds, const PlanMarks& marks,
                   const KindHistogram& histogram, Seat seat) {
    const auto& g = globals();
    const int handSize = static_cast<int>(handKinds.size());
    // A tier applies when all but at most 8 of the hand's cards are strong leads of its kind.
    auto applies = [&](int tally) { return handSize - tally <= 8; };

    if (applies(g.rated10SingleCards) && (firstKindMarked10(marks) >= 0 || holdsTopKinds(histogram))) {
        leadTopMarkedKind(marks, histogram, seat);
        return 1;
    }
    if (applies(g.rated10Cards) && leadByMark(marks, histogram, seat, 10) == 1) return 1;
    if (applies(g.rated9UpCards) && tierSearch(marks, histogram, seat, 9) == 1) return 1;
    if (applies(g.rated8UpCards) && tierSearch(marks, histogram, seat, 8) == 1) return 1;

    for (CardKind k = maomao; k <= sanwu; ++k) {
        const auto m = markOf(marks, k);
        if (m != 0 && m != 1) {
            leadKindWhole(histogram, k, seat);
            return 1;
        }
    }
    if (holdsTopKinds(histogram)) {
        leadFamily(histogram, seat, family::tian);
        return 1;
    }
    for (CardKind k = maomao; k <= sanwu; ++k) {
        if (countOf(histogram, k) != 0) {
            leadKindWhole(histogram, k, seat);
            return 1;
        }
    }
    return 0;
}

int leadSet(const KindHistogram& histogram, Seat seat) {
    if (globals().playOnForFan == 0) return 0;
    for (CardKind k = maomao; k <= sanwu; ++k) {
        if (countOf(histogram, k) == 4) {
            services().executePlay(k, 4, seat);
            return 1;
        }
    }
    for (CardKind k : {hepai, yisi, renpai, jiaoji, dipai}) {
        if (countOf(histogram, k) == 3) {
            services().executePlay(k, 3, seat);
            return 1;
        }
    }
    return 0;
}

}  // namespace rules
