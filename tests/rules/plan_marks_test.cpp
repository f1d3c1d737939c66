// Unseen cards, the rating rows of the plan marks, the tallies and the lead plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "rules/rules.h"
#include "rules_test_kit.h"
#include "state/global_state.h"

namespace {

using namespace rules_test;
using namespace rules::kind;

// Each test starts from reset globals, so piles, marks and tallies laid by an earlier test never
// carry over; tests that want cards in a pile lay them themselves.
class PlanFixture : public testing::Test {
  protected:
    void SetUp() override {
        lanvorn::resetGlobals();
        // Every Plan case's won count is measured against this target. The case names pair 13 won
        // with "need 2" and 10 won with "need 5", so the need they describe is 15 minus the won
        // cards.
        lanvorn::globals().wonCardsToWin = 16;
    }
};

// --- Unseen counts ---

using UnseenCountsTest = PlanFixture;

// Unseen for a kind is 4 minus its copies in the beaten pile, the won piles and the hand. Cards on
// a table are not taken off. The -7 fill shows the checked entries are written outright, not
// decremented from what was there. Kinds 19 and 20 are laid in eastWon without changing any
// checked entry here.
TEST_F(UnseenCountsTest, TakesOffBeatenWonAndHeldCardsButNotTheTable) {
    lay(lanvorn::beatenPile, {maomao, maomao, hepai});
    lay(lanvorn::eastWon, {hepai, 19, 20});
    lay(lanvorn::northWon, {hepai, renpai});
    lay(lanvorn::westWon, {maomao});
    lay(lanvorn::northTable, {renpai, renpai});  // on the table: still unseen
    const Cards hand = {maomao, renpai, tianpai, tianpai};
    lanvorn::UnseenCounts u;
    u.fill(-7);
    rules::countUnseenCards(rules::buildKindHistogram(hand), u);

    // 4 - 2 beaten - 1 won (westWon) - 1 held = 0; 和牌 below is 4 - 1 beaten - 2 won (east and
    // north) = 1.
    EXPECT_EQ(u[maomao + 1], 0);   // 2 beaten, 1 won, 1 held
    EXPECT_EQ(u[hepai + 1], 1);    // 1 beaten, 2 won
    EXPECT_EQ(u[renpai + 1], 2);   // 1 won, 1 held; the two on the table count as unseen
    EXPECT_EQ(u[tianpai + 1], 2);  // 2 held
    EXPECT_EQ(u[futou + 1], 4);
    EXPECT_EQ(u[wanbian + 1], 4);
    // The 人 family total adds 人牌's own 2 unseen to its two untouched partner kinds at 4 each. 地 is
    // untouched, so 4 + 4 + 4 = 12. 天 matches 人 because the two held 天牌 leave 2.
    EXPECT_EQ(u[rules::kRenFamilyUnseen], 2 + 4 + 4);
    EXPECT_EQ(u[rules::kDiFamilyUnseen], 12);
    EXPECT_EQ(u[rules::kTianFamilyUnseen], 2 + 4 + 4);
}

// entry indexes UnseenCounts directly, so a family total slot such as kTianFamilyUnseen can be
// checked as well as a kind's k + 1 slot.
struct FamilyUnseenCase {
    const char* what;
    Cards seen;
    int entry;
    int expected;
    friend void PrintTo(const FamilyUnseenCase& c, std::ostream* os) { *os << c.what; }
};

class FamilyUnseen : public PlanFixture, public testing::WithParamInterface<FamilyUnseenCase> {};

// The cases show a family total is 0 once its head is fully seen, or once both partners are, even
// with the other kinds still unseen. Otherwise it is the plain sum of the three kinds.
TEST_P(FamilyUnseen, NeedsTheHeadAndAPartnerUnseen) {
    const auto& c = GetParam();
    lay(lanvorn::beatenPile, c.seen);
    lanvorn::UnseenCounts u;
    // An empty hand means only the beaten pile takes cards off, so each case's expected value
    // follows from c.seen alone.
    rules::countUnseenCards(rules::buildKindHistogram(Cards{}), u);
    EXPECT_EQ(u[static_cast<std::size_t>(c.entry)], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyUnseen,
    testing::Values(FamilyUnseenCase{"all four 人牌 seen", repeat(renpai, 4), rules::kRenFamilyUnseen, 0},
                    FamilyUnseenCase{"both partners of 地 seen", join({repeat(pangba, 4), repeat(sanwu, 4)}),
                                     rules::kDiFamilyUnseen, 0},
                    FamilyUnseenCase{"one partner of 天 left", join({repeat(hongjiu, 4), repeat(wanbian, 3)}),
                                     rules::kTianFamilyUnseen, 4 + 0 + 1},
                    FamilyUnseenCase{
                        "kinds 19 and 20 are not counted", {19, 19, 20, 20}, rules::kTianFamilyUnseen, 12}));

// --- The rating rows: one case per row of the rating tables ---

struct MarkCase {
    // Shown in failure output through PrintTo instead of the whole struct.
    const char* what;
    Cards hand;
    // Since only the beaten pile is filled, every other copy of a kind that is not held counts as
    // unseen.
    Cards seen;  // cards that lie in the beaten pile
    int entry;   // PlanMarks entry
    // Expected value, 0 to 10, at marks[entry] after planLead.
    int mark;
    friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }
};

class Marks : public PlanFixture, public testing::WithParamInterface<MarkCase> {};

// Only the one entry named by the case is checked; the other marks planLead writes in the same
// call are ignored here.
TEST_P(Marks, FollowTheRatingRow) {
    const auto& c = GetParam();
    lay(lanvorn::beatenPile, c.seen);
    auto& marks = lanvorn::globals().northPlanMarks;
    rules::planLead(c.hand, marks, seat::north);
    EXPECT_EQ(marks[static_cast<std::size_t>(c.entry)], c.mark);
}

// A single kind's mark sits one past its kind value, the same offset UnseenCounts uses. Family
// marks have their own named slots.
constexpr int e(rules::CardKind k) { return k + 1; }

// A threat is a higher kind with at least as many copies unseen as are held. Example, "three
// against one threat with 3 unseen": 3 人牌 held, 2 地牌 seen leaves 2 unseen, fewer than 3 held, so
// no threat. 1 天牌 seen leaves 3 unseen, one threat, giving 9. With no 天牌 seen, 4 remain unseen and
// the mark drops to 8. The last case sees all four of seven kinds, leaving a lone 高高 with no
// threat.
INSTANTIATE_TEST_SUITE_P(
    Civil, Marks,
    testing::Values(
        MarkCase{"not held: 0", {maomao}, {}, e(changer), 0},
        MarkCase{"no threat: 10", repeat(renpai, 2), join({repeat(dipai, 3), repeat(tianpai, 3)}), e(renpai),
                 10},
        MarkCase{"four against threats: 9", join({repeat(hepai, 4), repeat(changer, 2)}), {}, e(hepai), 9},
        MarkCase{"a pair with 和牌 all held has three threats: 2",
                 join({repeat(hepai, 4), repeat(changer, 2)}),
                 {},
                 e(changer),
                 2},
        MarkCase{"three against one threat with 3 unseen: 9", repeat(renpai, 3),
                 join({repeat(dipai, 2), {tianpai}}), e(renpai), 9},
        MarkCase{"three against one threat with 4 unseen: 8", repeat(renpai, 3), repeat(dipai, 2), e(renpai),
                 8},
        MarkCase{"three against two threats: 7", repeat(renpai, 3), {}, e(renpai), 7},
        MarkCase{"three against three threats: 6", repeat(hepai, 3), {}, e(hepai), 6},
        MarkCase{"three against four or more threats: 3", repeat(changer, 3), {}, e(changer), 3},
        MarkCase{"a pair against one threat: 8", repeat(renpai, 2), repeat(dipai, 3), e(renpai), 8},
        MarkCase{"a pair against two threats: 5", repeat(renpai, 2), {}, e(renpai), 5},
        MarkCase{"a pair against three or more threats: 2", repeat(hepai, 2), {}, e(hepai), 2},
        MarkCase{"a single card against a threat: 1", {maomao}, {}, e(maomao), 1},
        MarkCase{"a threat needs as many unseen as held",
                 {gaogao},
                 join({repeat(changer, 4), repeat(meizi, 4), repeat(zhongsan, 4), repeat(hepai, 4),
                       repeat(renpai, 4), repeat(dipai, 4), repeat(tianpai, 4)}),
                 e(gaogao),
                 10}));

// Only 天牌's unseen count moves 地牌's mark here. A pair with 2 天牌 unseen gets 8, but with 3 unseen
// it falls straight to 1.
INSTANTIATE_TEST_SUITE_P(
    Dipai, Marks,
    testing::Values(MarkCase{"fewer 天牌 unseen than held: 10", repeat(dipai, 2), repeat(tianpai, 3),
                             e(dipai), 10},
                    MarkCase{"four: 9", repeat(dipai, 4), {}, e(dipai), 9},
                    MarkCase{"three against 3 unseen: 9", repeat(dipai, 3), {tianpai}, e(dipai), 9},
                    MarkCase{"three against 4 unseen: 8", repeat(dipai, 3), {}, e(dipai), 8},
                    MarkCase{"a pair against 2 unseen: 8", repeat(dipai, 2), repeat(tianpai, 2), e(dipai), 8},
                    MarkCase{"a pair against 3 unseen: 1", repeat(dipai, 2), {tianpai}, e(dipai), 1},
                    MarkCase{"a single card: 1", {dipai}, {}, e(dipai), 1}));

// 一四 is judged against both 叫鸡 and 红九, and 叫鸡 only against 红九. Two 叫鸡 seen leaves 2 叫鸡 and 4 红九
// unseen, so an 一四 pair drops from 8 to 1.
INSTANTIATE_TEST_SUITE_P(
    Red, Marks,
    testing::Values(MarkCase{"一四 with neither threat: 10", repeat(yisi, 2),
                             join({repeat(jiaoji, 3), repeat(hongjiu, 3)}), e(yisi), 10},
                    MarkCase{"一四 three: 9", repeat(yisi, 3), {}, e(yisi), 9},
                    MarkCase{"一四 pair against two and two: 8", repeat(yisi, 2),
                             join({repeat(jiaoji, 2), repeat(hongjiu, 2)}), e(yisi), 8},
                    MarkCase{"一四 pair against two 叫鸡 and four 红九: 1", repeat(yisi, 2),
                             repeat(jiaoji, 2), e(yisi), 1},
                    MarkCase{"叫鸡 without threat: 10", repeat(jiaoji, 2), repeat(hongjiu, 3), e(jiaoji), 10},
                    MarkCase{"叫鸡 four: 9", repeat(jiaoji, 4), {}, e(jiaoji), 9},
                    MarkCase{"叫鸡 three against 3 unseen: 9", repeat(jiaoji, 3), {hongjiu}, e(jiaoji), 9},
                    MarkCase{"叫鸡 three against 4 unseen: 8", repeat(jiaoji, 3), {}, e(jiaoji), 8},
                    MarkCase{"叫鸡 pair against 2 unseen: 5", repeat(jiaoji, 2), repeat(hongjiu, 2),
                             e(jiaoji), 5},
                    MarkCase{"叫鸡 pair against 4 unseen: 1", repeat(jiaoji, 2), {}, e(jiaoji), 1}));

// For the 二五 three: 胖八 and 三五 each have 2 unseen, under the 3 held, so neither is a threat. 弯边 has
// 4 - 1 = 3 unseen, making the one threat worth 9.
INSTANTIATE_TEST_SUITE_P(
    Black, Marks,
    testing::Values(
        MarkCase{"拐子 three against two threats: 6", repeat(guaizi, 3),
                 join({repeat(erwu, 2), repeat(pangba, 2)}), e(guaizi), 6},
        MarkCase{"拐子 three against three threats: 5", repeat(guaizi, 3), repeat(erwu, 2), e(guaizi), 5},
        MarkCase{"拐子 three against four threats: 3", repeat(guaizi, 3), {}, e(guaizi), 3},
        MarkCase{"二五 three against one threat with 3 unseen: 9", repeat(erwu, 3),
                 join({repeat(pangba, 2), repeat(sanwu, 2), {wanbian}}), e(erwu), 9},
        MarkCase{"二五 pair against one threat: 8", repeat(erwu, 2),
                 join({repeat(pangba, 3), repeat(sanwu, 3)}), e(erwu), 8},
        MarkCase{"二五 without threat: 10",
                 {erwu},
                 join({repeat(pangba, 4), repeat(sanwu, 4), repeat(wanbian, 4)}),
                 e(erwu),
                 10},
        MarkCase{"二五 single: 1", {erwu}, {}, e(erwu), 1},
        MarkCase{"胖八 against fewer 弯边: 10", repeat(pangba, 2), repeat(wanbian, 3), e(pangba), 10},
        MarkCase{"胖八 three against 3 unseen, 三五 no threat: 9",
                 join({repeat(pangba, 3), {sanwu}}),
                 {wanbian},
                 e(pangba),
                 9},
        MarkCase{"胖八 four against 4 unseen: 9", repeat(pangba, 4), {}, e(pangba), 9},
        MarkCase{"三五 three against 4 unseen: 8", repeat(sanwu, 3), {}, e(sanwu), 8},
        MarkCase{"三五 pair against 2 unseen: 8", repeat(sanwu, 2), repeat(wanbian, 2), e(sanwu), 8},
        MarkCase{"三五 pair against 3 unseen: 1", repeat(sanwu, 2), {wanbian}, e(sanwu), 1},
        MarkCase{"胖八 single: 1", {pangba}, {}, e(pangba), 1}));

// 天牌 and 弯边 get 10 whenever held, whatever is seen. The 天 family mark needs a partner held, so
// three 天牌 alone leave it at 0.
INSTANTIATE_TEST_SUITE_P(
    TopCards, Marks,
    testing::Values(MarkCase{"天牌 held: 10", {tianpai}, {}, e(tianpai), 10},
                    MarkCase{"红九 not held: 0", {tianpai}, {}, e(hongjiu), 0},
                    MarkCase{"弯边 held: 10", {wanbian}, {}, e(wanbian), 10},
                    MarkCase{"天 family with 弯边: 10", {tianpai, wanbian}, {}, rules::kTianFamilyMark, 10},
                    MarkCase{
                        "天牌 alone is no 天 family: 0", repeat(tianpai, 3), {}, rules::kTianFamilyMark, 0}));

// Seen cards that leave a family's unseen total at v (head first): 4 - head, 4 - a, 4 - b seen.
Cards leaveUnseen(rules::CardKind head, int uh, int ua, int ub) {
    // The family's kinds are assumed consecutive from its head. Example: leaveUnseen(tianpai, 2,
    // 1, 1) lays 2 天牌 and 3 each of the next two kinds, leaving 2 + 1 + 1 = 4 unseen.
    return join({repeat(head, 4 - uh), repeat(static_cast<rules::CardKind>(head + 1), 4 - ua),
                 repeat(static_cast<rules::CardKind>(head + 2), 4 - ub)});
}

// Here t is the number of family cards held, and a threat is an opposing family total of at least
// t. "One threat of exactly t": 4 held against a 天 family of 2 + 1 + 1 = 4 gives 9. 2 + 2 + 1 = 5
// is t + 1, giving 5. 2 + 3 + 1 = 6 is below 2t - 1 = 7, giving 3. Seeing all 人牌, 地牌 and 天牌 zeroes
// every opposing family, giving 10.
INSTANTIATE_TEST_SUITE_P(
    HeRenFamilies, Marks,
    testing::Values(
        MarkCase{"和牌 alone: 0", repeat(hepai, 2), {}, rules::kHeFamilyMark, 0},
        MarkCase{"和 with no single head unseen: 10",
                 {hepai, yisi},
                 join({repeat(renpai, 4), repeat(dipai, 4), repeat(tianpai, 4)}),
                 rules::kHeFamilyMark,
                 10},
        MarkCase{"人 with no 地牌 or 天牌 unseen: 10",
                 {renpai, jiaoji},
                 join({repeat(dipai, 4), repeat(tianpai, 4)}),
                 rules::kRenFamilyMark,
                 10},
        MarkCase{"seven cards: 9", join({repeat(hepai, 4), repeat(yisi, 3)}), {}, rules::kHeFamilyMark, 9},
        MarkCase{"six cards: 8", join({repeat(renpai, 3), repeat(erwu, 3)}), {}, rules::kRenFamilyMark, 8},
        MarkCase{"five cards: 5", join({repeat(hepai, 3), repeat(guaizi, 2)}), {}, rules::kHeFamilyMark, 5},
        MarkCase{"no family threat: 10",
                 {hepai, hepai, yisi, guaizi},
                 join({repeat(renpai, 4), repeat(dipai, 4), leaveUnseen(tianpai, 2, 0, 1)}),
                 rules::kHeFamilyMark,
                 10},
        MarkCase{"one threat of exactly t: 9",
                 {hepai, hepai, yisi, guaizi},
                 join({repeat(renpai, 4), repeat(dipai, 4), leaveUnseen(tianpai, 2, 1, 1)}),
                 rules::kHeFamilyMark,
                 9},
        MarkCase{"two threats of exactly t: 8",
                 {renpai, renpai, jiaoji, jiaoji},
                 join({leaveUnseen(dipai, 2, 1, 1), leaveUnseen(tianpai, 2, 1, 1)}),
                 rules::kRenFamilyMark,
                 8},
        MarkCase{
            "three threats of exactly t: 5",
            {hepai, hepai, yisi, guaizi},
            join({leaveUnseen(renpai, 2, 1, 1), leaveUnseen(dipai, 2, 1, 1), leaveUnseen(tianpai, 2, 1, 1)}),
            rules::kHeFamilyMark,
            5},
        MarkCase{"two cards against larger threats: 1", {hepai, yisi}, {}, rules::kHeFamilyMark, 1},
        MarkCase{"one threat of t + 1: 5",
                 {renpai, renpai, jiaoji, jiaoji},
                 join({repeat(dipai, 4), leaveUnseen(tianpai, 2, 2, 1)}),
                 rules::kRenFamilyMark,
                 5},
        MarkCase{
            "three threats of t + 1: 4",
            {hepai, yisi, guaizi},
            join({leaveUnseen(renpai, 2, 1, 1), leaveUnseen(dipai, 2, 1, 1), leaveUnseen(tianpai, 2, 1, 1)}),
            rules::kHeFamilyMark,
            4},
        MarkCase{"one threat below 2t - 1: 3",
                 {renpai, renpai, jiaoji, jiaoji},
                 join({repeat(dipai, 4), leaveUnseen(tianpai, 2, 3, 1)}),
                 rules::kRenFamilyMark,
                 3},
        MarkCase{
            "three threats below 2t - 1: 2",
            {hepai, hepai, yisi, guaizi},
            join({leaveUnseen(renpai, 2, 3, 1), leaveUnseen(dipai, 2, 3, 1), leaveUnseen(tianpai, 2, 3, 1)}),
            rules::kHeFamilyMark,
            2},
        MarkCase{"three cards against a full family: 1",
                 {renpai, renpai, jiaoji},
                 repeat(dipai, 4),
                 rules::kRenFamilyMark,
                 1}));

// Only the 天 family total moves the 地 family mark in these cases. With t = 4, 2 + 2 + 2 = 6 unseen
// gives 3, and 3 + 2 + 2 = 7, exactly 2t - 1, gives 1. 3 held against 1 + 1 + 1 = 3 gives 9, and
// against 4 gives 8.
INSTANTIATE_TEST_SUITE_P(
    DiFamily, Marks,
    testing::Values(
        MarkCase{"not held: 0", repeat(dipai, 3), {}, rules::kDiFamilyMark, 0},
        MarkCase{"fewer 天 family cards unseen: 10",
                 {dipai, dipai, pangba},
                 repeat(tianpai, 4),
                 rules::kDiFamilyMark,
                 10},
        MarkCase{"as many unseen: 9",
                 {dipai, dipai, pangba},
                 leaveUnseen(tianpai, 1, 1, 1),
                 rules::kDiFamilyMark,
                 9},
        MarkCase{"five matched by an own 天 family of five: 9",
                 join({repeat(dipai, 3), repeat(pangba, 2), repeat(tianpai, 3), repeat(wanbian, 2)}),
                 {},
                 rules::kDiFamilyMark,
                 9},
        MarkCase{
            "seven: 9", join({repeat(dipai, 4), repeat(pangba, 2), {sanwu}}), {}, rules::kDiFamilyMark, 9},
        MarkCase{"one more unseen: 8",
                 {dipai, dipai, pangba},
                 leaveUnseen(tianpai, 2, 1, 1),
                 rules::kDiFamilyMark,
                 8},
        MarkCase{"unseen below 2t - 1: 3",
                 {dipai, dipai, pangba, pangba},
                 leaveUnseen(tianpai, 2, 2, 2),
                 rules::kDiFamilyMark,
                 3},
        MarkCase{"unseen of exactly 2t - 1: 1",
                 {dipai, dipai, pangba, pangba},
                 leaveUnseen(tianpai, 3, 2, 2),
                 rules::kDiFamilyMark,
                 1},
        MarkCase{"a pair against the full 天 family: 1", {dipai, pangba}, {}, rules::kDiFamilyMark, 1}));

// --- Tallies and the plan ---

struct PlanCase {
    // Shown in failure output instead of the whole struct.
    const char* what;
    Cards hand;
    Cards seen;
    // setWonCount gives west's won pile this many cards before planning.
    int won;  // cards in the judged seat's won pile
    // Expected global tallies of held cards by mark band, set by planLead alongside the marks.
    int rated10Single, rated10, rated9Up, rated8Up;
    // Expected return value of planLead.
    rules::LeadPlan plan;
    friend void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.what; }
};

class Plan : public PlanFixture, public testing::WithParamInterface<PlanCase> {};

// Each case checks the returned plan together with all four tallies, so a plan that happens to
// match but rests on wrong tallies still fails.
TEST_P(Plan, TalliesAndPlan) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    lay(lanvorn::beatenPile, c.seen);
    setWonCount(lanvorn::westWon, c.won);
    // The marks go into west's own global array, but the tallies land in shared globals that any
    // later planLead call overwrites.
    EXPECT_EQ(rules::planLead(c.hand, g.westPlanMarks, seat::west), c.plan);
    EXPECT_EQ(g.rated10SingleCards, c.rated10Single);
    EXPECT_EQ(g.rated10Cards, c.rated10);
    EXPECT_EQ(g.rated9UpCards, c.rated9Up);
    EXPECT_EQ(g.rated8UpCards, c.rated8Up);
}

// One card each of eight kinds, with no threat relief, so no card reaches mark 8 and every tally
// stays 0.
const Cards kEightSingles = {maomao, futou, hongshi, gaogao, changer, meizi, zhongsan, yisi};
// Seeing every 人牌, 地牌 and 天牌 zeroes the three single-head families, removing every family threat
// to the 和 family.
const Cards kAllSingleHeads = join({repeat(renpai, 4), repeat(dipai, 4), repeat(tianpai, 4)});

// These cases fit a plan chosen by the first tally that reaches the need (15 - won): rated10Single
// gives 1, rated10 gives 2, rated9Up gives 3, rated8Up gives 4. Otherwise the hand size decides, 8
// cards giving 5 and 9 giving 6. Example: 11 won needs 4, rated10Single is 2 but rated10 is 4, so
// plan 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Plan,
    testing::Values(
        PlanCase{"two 天牌, the rest weak; need 2: plan 1",
                 {tianpai, tianpai, maomao, changer},
                 {},
                 13,
                 2,
                 2,
                 0,
                 0,
                 1},
        PlanCase{"two 天牌, need 5: no tally reaches, small hand: plan 5",
                 {tianpai, tianpai, maomao, changer},
                 {},
                 10,
                 2,
                 2,
                 0,
                 0,
                 5},
        PlanCase{"a 和 family marked 10 counts its cards once: plan 2",
                 {hepai, hepai, yisi, guaizi},
                 kAllSingleHeads,
                 11,
                 2,
                 4,
                 4,
                 4,
                 2},
        PlanCase{"a 和 family of seven marked 9: plan 3",
                 join({repeat(hepai, 4), repeat(yisi, 3), {maomao}}),
                 {},
                 8,
                 0,
                 0,
                 7,
                 7,
                 3},
        PlanCase{"four 和牌 marked 9, a 人 family of six marked 8: plan 4",
                 join({repeat(hepai, 4), repeat(renpai, 3), repeat(erwu, 3), {maomao}}),
                 {},
                 6,
                 0,
                 0,
                 4,
                 10,
                 4},
        PlanCase{"6 won and 8 in hand: plan 5", kEightSingles, {}, 6, 0, 0, 0, 0, 5},
        PlanCase{"6 won and 9 in hand: plan 6", join({kEightSingles, {guaizi}}), {}, 6, 0, 0, 0, 0, 6}));

// The hint is planned from east's won pile, set here to 13, and its marks must equal a direct east
// plan. north's marks staying zero shows a plan writes only the array passed in.
TEST_F(PlanFixture, TheHintIsJudgedAsEastAndKeepsItsOwnMarks) {
    auto& g = lanvorn::globals();
    setWonCount(lanvorn::eastWon, 13);
    const Cards hand = {tianpai, tianpai, maomao};
    EXPECT_EQ(rules::planLead(hand, g.hintPlanMarks, seat::hint), 1);
    const auto hintMarks = g.hintPlanMarks;
    lanvorn::PlanMarks eastMarks;
    EXPECT_EQ(rules::planLead(hand, eastMarks, seat::east), 1);
    EXPECT_EQ(eastMarks, hintMarks);
    EXPECT_EQ(g.northPlanMarks, lanvorn::PlanMarks{});
    EXPECT_EQ(&rules::planMarksOf(seat::hint), &g.hintPlanMarks);
    EXPECT_EQ(&rules::planMarksOf(seat::north), &g.northPlanMarks);
    EXPECT_EQ(&rules::planMarksOf(seat::west), &g.westPlanMarks);
}

// Filling north's marks with 7 and the tally with 99 first shows that planLead replaces stale
// marks and tallies rather than adding to them.
TEST_F(PlanFixture, RewritesEveryMarkAndTally) {
    auto& g = lanvorn::globals();
    g.northPlanMarks.fill(7);
    g.rated8UpCards = 99;
    rules::planLead(Cards{maomao}, g.northPlanMarks, seat::north);
    lanvorn::PlanMarks expected;
    expected[maomao + 1] = 1;
    EXPECT_EQ(g.northPlanMarks, expected);
    EXPECT_EQ(g.rated8UpCards, 0);
}

// The fixed seed makes each round's hand and pile the same on every run, so a failing kind or
// family can be replayed.
TEST_F(PlanFixture, EveryMarkIsZeroExactlyWhenNotHeld) {
    // Whole random hands against a random beaten pile.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        Cards deck;
        // 21 kinds of 4 copies each make an 84-card deck.
        for (int k = 0; k < 21; ++k)
            for (int i = 0; i < 4; ++i) deck.push_back(static_cast<rules::CardKind>(k));
        std::shuffle(deck.begin(), deck.end(), rng);
        const Cards hand(deck.begin(), deck.begin() + 20);
        // rng() % 40 lays 0 to 39 cards right after the hand, so the pile never shares a card with
        // the hand and stays inside the deck.
        lay(lanvorn::beatenPile, Cards(deck.begin() + 20, deck.begin() + 20 + static_cast<int>(rng() % 40)));
        lanvorn::PlanMarks marks;
        rules::planLead(hand, marks, seat::north);
        const auto h = rules::buildKindHistogram(hand);
        // Only kinds 0 to 18 are checked; kinds 19 and 20 are dealt but their marks are not
        // tested.
        for (int k = 0; k < 19; ++k) {
            const int m = marks[static_cast<std::size_t>(k) + 1];
            EXPECT_GE(m, 0);
            EXPECT_LE(m, 10);
            // The mark must be 0 exactly when the kind is absent, so a held kind is never rated 0.
            EXPECT_EQ(m == 0, rules::countOf(h, static_cast<rules::CardKind>(k)) == 0) << "kind " << k;
        }
        for (int f = 0; f < 4; ++f) {
            // Family marks are checked only against the upper bound of 10, and must be 0 exactly
            // when the hand's histogram entry for that family is 0.
            const int m = marks[static_cast<std::size_t>(rules::kHeFamilyMark + f)];
            EXPECT_LE(m, 10);
            EXPECT_EQ(m == 0, h[static_cast<std::size_t>(rules::kHeFamilyEntry + f)] == 0) << "family " << f;
        }
    }
}

}  // namespace
