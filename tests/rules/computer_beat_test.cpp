// The computer beat: the choice of the answer for each led type, the family counts, and the
// routine around it (thinking pause, play, narration, the hint).
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <utility>
#include <vector>

#include "rules/headless_services.h"
#include "rules/rules.h"
#include "rules_test_kit.h"
#include "state/global_state.h"

namespace {

using namespace rules_test;
using namespace rules::kind;
using rules::ServiceCall;

using Triple = std::array<int, 3>;
// The expected counts when a single kind answers; single(k) puts k in slot 1 and -1 in slots 2 and
// 3.
constexpr Triple kNoCounts = {0, 0, 0};
Triple single(rules::CardKind k) { return {k, -1, -1}; }
// The three families as chosenKinds records them: the head first, then its two partners.
constexpr Triple kTian = {tianpai, hongjiu, wanbian};
constexpr Triple kDi = {dipai, pangba, sanwu};
constexpr Triple kRen = {renpai, jiaoji, erwu};

// Slots 1 to 3 of the chosen arrays; slot 0 is not read.
Triple chosenKinds() {
    const auto& g = lanvorn::globals();
    return {g.chosenKinds[1], g.chosenKinds[2], g.chosenKinds[3]};
}
Triple chosenCounts() {
    const auto& g = lanvorn::globals();
    return {g.chosenCounts[1], g.chosenCounts[2], g.chosenCounts[3]};
}

// --- The choice, with the marks given ---

struct ChoiceCase {
    // table is the led set, hand the computer's cards and marks the PlanMarks entries to set.
    // winningPlan sets hasWinningPlan. kinds and counts are the expected chosen slots.
    const char* what;
    Cards table;
    Cards hand;
    std::vector<std::pair<int, int>> marks;  // PlanMarks entry, mark
    bool winningPlan;
    Triple kinds;
    Triple counts;
    friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.what; }
};

// pick builds a case answered by one kind with no family counts; family builds one answered by a
// whole family with its per-kind counts.
ChoiceCase pick(const char* what, Cards table, Cards hand, std::vector<std::pair<int, int>> marks,
                bool winning, rules::CardKind answer) {
    return {what, std::move(table), std::move(hand), std::move(marks), winning, single(answer), kNoCounts};
}
ChoiceCase family(const char* what, Cards table, Cards hand, std::vector<std::pair<int, int>> marks,
                  bool winning, Triple kinds, Triple counts) {
    return {what, std::move(table), std::move(hand), std::move(marks), winning, kinds, counts};
}

class Choice : public testing::TestWithParam<ChoiceCase> {
  protected:
    void SetUp() override { lanvorn::resetGlobals(); }
};

// Kinds and counts are preset to 5, so a slot the choice leaves unwritten fails the comparison.
// chooseBeatCards is expected to return 1 in every case here.
TEST_P(Choice, AnswersTheLedSet) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.hasWinningPlan = c.winningPlan ? 1 : 0;
    g.chosenKinds.fill(5);
    g.chosenCounts.fill(5);
    lanvorn::PlanMarks marks;
    for (auto [entry, mark] : c.marks)
        marks[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>(mark);
    EXPECT_EQ(rules::chooseBeatCards(c.hand, marks, c.table), 1);
    EXPECT_EQ(chosenKinds(), c.kinds);
    EXPECT_EQ(chosenCounts(), c.counts);
}

// own(k) is the PlanMarks entry of a kind's own mark, k + 1; the k...FamilyMark constants are the
// entries of the family marks.
constexpr int own(rules::CardKind k) { return k + 1; }
constexpr int kHe = rules::kHeFamilyMark, kRenF = rules::kRenFamilyMark, kDiF = rules::kDiFamilyMark,
              kTianF = rules::kTianFamilyMark;

// With a winning plan, 天牌, 红九 or 弯边 are chosen over a cheaper answer that also beats the led set.
// Without one, the cheaper answer is chosen: 长二 against 高高.
INSTANTIATE_TEST_SUITE_P(
    TopCards, Choice,
    testing::Values(
        pick("地牌 led: 天牌 without a winning plan", {dipai}, {renpai, tianpai, tianpai}, {}, false,
             tianpai),
        pick("高高 led, winning plan: 天牌 over a cheaper 长二", {gaogao}, {changer, tianpai}, {}, true,
             tianpai),
        pick("高高 led, no winning plan: 长二", {gaogao}, {changer, tianpai}, {}, false, changer),
        pick("人牌 led, winning plan: 天牌 over 地牌", {renpai}, {dipai, tianpai}, {{kDiF, 0}}, true,
             tianpai),
        pick("和牌 led, winning plan: 天牌 over 人牌", {hepai}, {renpai, tianpai}, {{kRenF, 0}}, true,
             tianpai),
        pick("叫鸡 led: 红九", {jiaoji}, {hongjiu, tianpai}, {}, false, hongjiu),
        pick("一四 led, winning plan: 红九 over 叫鸡", {yisi}, {jiaoji, hongjiu}, {}, true, hongjiu),
        pick("two 胖八 led: 弯边", {pangba, pangba}, repeat(wanbian, 3), {}, false, wanbian),
        pick("拐子 led, winning plan: 弯边 over 二五", {guaizi}, {erwu, wanbian}, {{kRenF, 0}}, true,
             wanbian),
        family("地八 led: the 天 family", {dipai, pangba}, {tianpai, hongjiu}, {}, false, kTian, {1, 1, 0}),
        family("和五 led, winning plan: the 天 family", {hepai, yisi}, {renpai, jiaoji, tianpai, wanbian}, {},
               true, kTian, {1, 0, 1})));

// Against a low civil card, the answer held in fewer cards wins; with changer once and meizi
// twice, changer is chosen. A low held in more cards still beats a head when the head's own mark
// or its family mark is 10. Among three or more candidates, the first held exactly n is preferred,
// then the fewest held, and a head that is fewest gives way to 天牌.
INSTANTIATE_TEST_SUITE_P(
    LedLowCivil, Choice,
    testing::Values(
        pick("two lows: the one held in fewer cards", {maomao}, {changer, meizi, meizi}, {}, false, changer),
        pick("two lows: the second when it is held in fewer", {maomao}, {changer, changer, meizi}, {}, false,
             meizi),
        pick("two lows, equal counts: the first", {maomao}, {changer, meizi}, {}, false, changer),
        pick("low and head: the low held in no more cards", {futou, futou},
             join({repeat(zhongsan, 2), repeat(hepai, 2)}), {}, false, zhongsan),
        pick("low held in more, the head's own mark 10: the low", {maomao}, {changer, changer, renpai},
             {{own(renpai), 10}}, false, changer),
        pick("low held in more, the head's family mark 10: the low", {maomao}, {changer, changer, renpai},
             {{kRenF, 10}}, false, changer),
        pick("low held in more, the head not marked 10: the head", {maomao}, {changer, changer, renpai},
             {{own(renpai), 9}, {kRenF, 9}}, false, renpai),
        pick("two heads: the first when fewer and its family mark no higher", {maomao}, {hepai, tianpai},
             {{kHe, 3}, {kTianF, 3}}, false, hepai),
        pick("two heads: the second when the first's family mark is higher", {maomao}, {hepai, tianpai},
             {{kHe, 9}, {kTianF, 0}}, false, tianpai),
        pick("two heads: the second when the first is held in more", {maomao}, {hepai, hepai, tianpai}, {},
             false, tianpai),
        pick("three or more: the first low held exactly n", {gaogao}, {changer, changer, meizi, hepai}, {},
             false, meizi),
        pick("three or more: else the first head held exactly n with family mark below 5", {gaogao},
             {changer, changer, hepai, renpai}, {{kHe, 5}, {kRenF, 3}}, false, renpai),
        pick("three or more: else the fewest held when it is low", {gaogao, gaogao},
             join({repeat(changer, 3), repeat(hepai, 3), repeat(renpai, 4)}), {}, false, changer),
        pick("three or more: a head as fewest gives way to 天牌", {maomao, maomao},
             join({repeat(changer, 3), repeat(hepai, 2), repeat(tianpai, 3)}), {{kHe, 5}}, false, tianpai),
        pick("three or more, no 天牌: the fewest head", {maomao, maomao},
             join({repeat(changer, 3), repeat(hepai, 2), repeat(renpai, 3)}), {{kHe, 6}, {kRenF, 6}}, false,
             hepai)));

// The order tried is: the first candidate held exactly n whose family mark is below 5, then the
// fewest held with mark below 5, then 天牌, then the fewest held. 天牌 without partners in hand counts
// as family mark 0.
INSTANTIATE_TEST_SUITE_P(
    LedMidCivil, Choice,
    testing::Values(pick("the first held exactly n with family mark below 5", {zhongsan},
                         join({repeat(hepai, 2), {renpai}, repeat(dipai, 2)}), {{kRenF, 4}}, false, renpai),
                    pick("else the fewest held with family mark below 5", {zhongsan},
                         join({repeat(hepai, 3), repeat(renpai, 2)}), {{kHe, 6}, {kRenF, 3}}, false, renpai),
                    pick("else 天牌", {zhongsan},
                         join({repeat(hepai, 2), repeat(renpai, 3), repeat(tianpai, 2)}), {{kHe, 5}}, false,
                         tianpai),
                    pick("else the fewest held", {zhongsan}, join({repeat(hepai, 2), repeat(renpai, 3)}),
                         {{kHe, 6}}, false, hepai),
                    pick("天牌 without partners has family mark 0 and is held exactly n", {changer},
                         {hepai, hepai, tianpai}, {{kHe, 2}}, false, tianpai)));

// Against 和牌, 人牌 or 地牌 is chosen when held exactly n, with family mark below 8 and a family
// smaller than five cards. Mark 8 or a five-card 人 family moves the choice on to 天牌. After that
// the fewest held with mark below 5 is tried, and then the first candidate.
INSTANTIATE_TEST_SUITE_P(
    LedHepai, Choice,
    testing::Values(pick("人牌 held exactly n, small family, mark below 8", {hepai},
                         {renpai, tianpai, tianpai}, {{kRenF, 7}}, false, renpai),
                    pick("人 family mark 8: on to 天牌", {hepai}, {renpai, tianpai, tianpai}, {{kRenF, 8}},
                         false, tianpai),
                    pick("人 family of five: on to 天牌", {hepai},
                         {renpai, jiaoji, jiaoji, erwu, erwu, tianpai}, {{kRenF, 6}}, false, tianpai),
                    pick("地牌 first, held exactly n, mark below 8", {hepai}, {dipai, tianpai}, {{kDiF, 7}},
                         false, dipai),
                    pick("else the fewest held with family mark below 5", {hepai},
                         join({repeat(renpai, 2), repeat(dipai, 3)}), {{kRenF, 3}}, false, renpai),
                    pick("else the first candidate, not the fewest", {hepai},
                         join({repeat(renpai, 3), repeat(dipai, 2)}), {{kRenF, 5}, {kDiF, 5}}, false,
                         renpai)));

// Against 人牌, 地牌 is chosen up to 地 family mark 5 inclusive. Mark 6, a five-card 地 family, or more
// 地牌 than n move the choice to 天牌.
INSTANTIATE_TEST_SUITE_P(LedRenpai, Choice,
                         testing::Values(pick("地牌 at family mark 5 (5 included)", {renpai},
                                              {dipai, pangba, pangba, tianpai}, {{kDiF, 5}}, false, dipai),
                                         pick("地 family mark 6: 天牌", {renpai},
                                              {dipai, pangba, pangba, tianpai}, {{kDiF, 6}}, false, tianpai),
                                         pick("地 family of five: 天牌", {renpai},
                                              join({{dipai}, repeat(pangba, 4), {tianpai}}), {{kDiF, 0}},
                                              false, tianpai),
                                         pick("地牌 held in more than n: 天牌", {renpai},
                                              {dipai, dipai, tianpai}, {}, false, tianpai)));

// Against 一四, 叫鸡 is chosen only when held exactly n with 人 mark below 5; otherwise 红九 is. Against
// 拐子 and 二五, the first candidate held exactly n is tried, then 弯边, then the fewest held unless its
// family is marked 10. Between 胖八 and 三五, equal counts choose 胖八.
INSTANTIATE_TEST_SUITE_P(
    LedRedBlack, Choice,
    testing::Values(
        pick("一四: 叫鸡 held exactly n, 人 mark below 5", {yisi}, {jiaoji, hongjiu}, {{kRenF, 4}}, false,
             jiaoji),
        pick("一四: 人 mark 5 gives 红九", {yisi}, {jiaoji, hongjiu}, {{kRenF, 5}}, false, hongjiu),
        pick("一四: 叫鸡 held in more gives 红九", {yisi}, {jiaoji, jiaoji, hongjiu}, {}, false, hongjiu),
        pick("拐子: 二五 first, exactly n, 人 mark below 5", {guaizi}, {erwu, pangba, wanbian}, {{kRenF, 4}},
             false, erwu),
        pick("拐子: 胖八 first, exactly n, 地 mark below 5", {guaizi}, {pangba, wanbian}, {{kDiF, 4}}, false,
             pangba),
        pick("拐子: 二五 held in more, 弯边 a candidate: 弯边", {guaizi}, {erwu, erwu, pangba, wanbian}, {},
             false, wanbian),
        pick("拐子: the fewest, 胖八, while 地 is not marked 10", {guaizi},
             join({repeat(erwu, 3), repeat(pangba, 2)}), {{kDiF, 9}}, false, pangba),
        pick("拐子: the fewest, 二五, while 人 is not marked 10", {guaizi},
             join({repeat(erwu, 2), repeat(sanwu, 3)}), {{kRenF, 9}}, false, erwu),
        pick("拐子: else the first held exactly n", {guaizi, guaizi},
             join({repeat(erwu, 3), repeat(pangba, 2)}), {{kDiF, 10}}, false, pangba),
        pick("拐子: else the first candidate", {guaizi}, join({repeat(erwu, 3), repeat(pangba, 2)}),
             {{kDiF, 10}}, false, erwu),
        pick("二五: 胖八 first, exactly n, 地 not marked 10", {erwu}, {pangba, sanwu, sanwu}, {{kDiF, 9}},
             false, pangba),
        pick("二五: 弯边 when it is a candidate", {erwu}, {pangba, pangba, wanbian}, {}, false, wanbian),
        pick("二五: the one of 胖八 and 三五 held in fewer", {erwu}, {pangba, pangba, sanwu}, {}, false,
             sanwu),
        pick("二五: 胖八 on equal counts", {erwu}, {pangba, pangba, sanwu, sanwu}, {}, false, pangba),
        pick("二五: 地 marked 10 keeps 胖八 held exactly n back", {erwu}, {pangba, sanwu, sanwu},
             {{kDiF, 10}}, false, pangba)));

// Against 和五, a 人 or 地 family held exactly n with mark below 8 answers, head first. Three
// candidates give the 天 family. Otherwise the smaller family total wins, with 人 on ties. Against
// 人七, the 天 family answers when 地, 地牌 or 胖八 is marked 10, and the 地 family otherwise.
INSTANTIATE_TEST_SUITE_P(
    LedFamilies, Choice,
    testing::Values(
        family("和五: the 人 family of exactly n, mark below 8, head first", {hepai, yisi, guaizi},
               {renpai, renpai, jiaoji, dipai, dipai, pangba, pangba}, {{kRenF, 7}}, false, kRen, {2, 1, 0}),
        family("和五: the 地 family of exactly n, mark below 8", {hepai, yisi, guaizi},
               {renpai, renpai, erwu, erwu, dipai, sanwu, sanwu}, {{kRenF, 9}, {kDiF, 7}}, false, kDi,
               {1, 0, 2}),
        family("和五: three candidates give the 天 family", {hepai, yisi, guaizi},
               join({repeat(renpai, 2), repeat(jiaoji, 2), repeat(dipai, 2), repeat(pangba, 2),
                     repeat(tianpai, 2), repeat(hongjiu, 2)}),
               {{kRenF, 9}, {kDiF, 9}}, false, kTian, {1, 2, 0}),
        family("和五: 人 and 地, neither exactly n: the smaller total", {hepai, yisi},
               {renpai, renpai, jiaoji, jiaoji, dipai, dipai, pangba}, {}, false, kDi, {1, 1, 0}),
        family("和五: 人 and 地 on equal totals: 人", {hepai, yisi},
               {renpai, renpai, jiaoji, dipai, dipai, pangba}, {}, false, kRen, {1, 1, 0}),
        family("和五: a single candidate answers", {hepai, guaizi}, {renpai, erwu, maomao}, {}, false, kRen,
               {1, 0, 1}),
        family("人七: the 天 family when 地 is marked 10", {renpai, jiaoji},
               {dipai, pangba, tianpai, wanbian}, {{kDiF, 10}}, false, kTian, {1, 0, 1}),
        family("人七: the 天 family when 胖八 is marked 10", {renpai, jiaoji},
               {dipai, pangba, tianpai, wanbian}, {{kDiF, 9}, {own(pangba), 10}}, false, kTian, {1, 0, 1}),
        family("人七: the 天 family when 地牌 is marked 10", {renpai, jiaoji},
               {dipai, pangba, tianpai, wanbian}, {{own(dipai), 10}}, false, kTian, {1, 0, 1}),
        family("人七: otherwise the 地 family", {renpai, jiaoji}, {dipai, pangba, tianpai, wanbian},
               {{kDiF, 9}, {own(sanwu), 9}}, false, kDi, {1, 1, 0})));

// --- Family counts ---

struct FamilyCountCase {
    // n is the number of cards to answer with, held gives the hand's count of each family kind,
    // and counts the expected split.
    const char* what;
    int n;
    Triple held;  // head, partner a, partner b
    Triple counts;
    friend void PrintTo(const FamilyCountCase& c, std::ostream* os) { *os << c.what; }
};

// The extra 猫猫 puts a card outside the family into the hand.
lanvorn::KindHistogram tianHand(const Triple& held) {
    return rules::buildKindHistogram(
        join({repeat(tianpai, held[0]), repeat(hongjiu, held[1]), repeat(wanbian, held[2]), {maomao}}));
}

class FamilyCounts : public testing::TestWithParam<FamilyCountCase> {
  protected:
    void SetUp() override { lanvorn::resetGlobals(); }
};

// Family 1 is answered with the 天 kinds in order, as kTian lists them.
TEST_P(FamilyCounts, CountOutTheAnswer) {
    const auto& c = GetParam();
    EXPECT_EQ(rules::buildFamilyAnswer(1, tianHand(c.held), c.n), 1);
    EXPECT_EQ(chosenKinds(), kTian);
    EXPECT_EQ(chosenCounts(), c.counts);
}

// S is the smaller partner count and L the larger; when they are equal, S is partner b. For
// example, n 3 with {2, 2, 1} gives S = b with 1, so 3 - 1 = 2 heads and all of b: {2, 0, 1}. With
// {4, 1, 4}, S = a, so 2 heads and one a: {2, 1, 0}. n 4 with {1, 2, 2} gives 1 head, both of b
// and 1 of a: {1, 1, 2}.
INSTANTIATE_TEST_SUITE_P(
    Cases, FamilyCounts,
    testing::Values(
        FamilyCountCase{"one partner, all held", 2, {1, 1, 0}, {1, 1, 0}},
        FamilyCountCase{"one partner, one head and n - 1", 2, {2, 1, 0}, {1, 1, 0}},
        FamilyCountCase{"one partner, n - pa heads", 3, {3, 1, 0}, {2, 1, 0}},
        FamilyCountCase{"only partner b", 3, {2, 0, 2}, {1, 0, 2}},
        FamilyCountCase{"both: n - s heads and all of S", 3, {2, 2, 1}, {2, 0, 1}},
        FamilyCountCase{"both: never more heads than n - s", 3, {4, 1, 4}, {2, 1, 0}},
        FamilyCountCase{"both, equal partners: S is b; all heads, all S, rest of L", 4, {1, 2, 2}, {1, 1, 2}},
        FamilyCountCase{"both, more heads than L: n - s - l heads", 5, {3, 1, 2}, {2, 1, 2}},
        FamilyCountCase{"both, more heads than L: one head, all S, rest of L", 4, {3, 1, 2}, {1, 1, 2}},
        FamilyCountCase{"both, 1 + s reaches n: one head and n - 1 of S", 3, {3, 3, 2}, {1, 0, 2}}));

// Every hand with 1 to 4 heads and up to 4 of each partner is tried, for each n from 2 up to the
// cards held. The split must total n, with at least one head and one partner card, and with no
// kind above the count held or below zero.
TEST(FamilyCountsEveryHand, ExactlyNWithAHeadAndAPartnerNeverMoreThanHeld) {
    for (int family = 1; family <= 3; ++family) {
        for (int h = 1; h <= 4; ++h) {
            for (int pa = 0; pa <= 4; ++pa) {
                for (int pb = 0; pb <= 4; ++pb) {
                    // A hand with no partner is skipped, since every split must include a partner
                    // card.
                    if (pa + pb == 0) continue;
                    for (int n = 2; n <= h + pa + pb; ++n) {
                        lanvorn::resetGlobals();
                        // Families 1, 2 and 3 are headed by 天牌, 地牌 and 人牌; the two partners are
                        // taken as the next two kinds, head + 1 and head + 2.
                        const auto head = static_cast<rules::CardKind>(family == 1   ? tianpai
                                                                       : family == 2 ? dipai
                                                                                     : renpai);
                        const auto hist = rules::buildKindHistogram(
                            join({repeat(head, h), repeat(static_cast<rules::CardKind>(head + 1), pa),
                                  repeat(static_cast<rules::CardKind>(head + 2), pb)}));
                        rules::buildFamilyAnswer(family, hist, n);
                        const Triple c = chosenCounts();
                        const std::string where = "family " + std::to_string(family) + " h " +
                                                  std::to_string(h) + " pa " + std::to_string(pa) + " pb " +
                                                  std::to_string(pb) + " n " + std::to_string(n);
                        EXPECT_EQ(chosenKinds(), (Triple{head, head + 1, head + 2})) << where;
                        EXPECT_EQ(c[0] + c[1] + c[2], n) << where;
                        EXPECT_GE(c[0], 1) << where;
                        EXPECT_GE(c[1] + c[2], 1) << where;
                        EXPECT_LE(c[0], h) << where;
                        EXPECT_LE(c[1], pa) << where;
                        EXPECT_LE(c[2], pb) << where;
                        EXPECT_GE(std::min({c[0], c[1], c[2]}), 0) << where;
                    }
                }
            }
        }
    }
}

}  // namespace
