// The lead tactics that follow the plan marks: the family lead, the top marked kind, the lead by
// mark, the lead by hand size and the set kept for extra fan.
#include "rules/lead_tactics.h"

#include <gtest/gtest.h>

#include <array>

#include "rules_test_kit.h"

namespace {

using namespace rules_test;
using namespace rules::kind;
namespace family = rules::family;

// Picks which of the five lead functions a row of LeadTactic calls; each INSTANTIATE block below
// holds rows of a single tactic.
enum class Tactic { Family, TopMarked, ByMark, HandSize, Set };

// One table row: the hand and plan marks to lead from, the values put into the global tallies and
// playOnForFan, and the expected return and plays. result defaults to 1, so rows that lead only
// list their plays. The test overwrites the seat of every expected play with west, so rows need
// not give it.
struct TacticCase {
    const char* what = "";
    Tactic tactic = Tactic::Family;
    Cards hand = {};
    PlanMarks marks = {};
    int arg = 0;                   // the family number, or the wanted mark
    std::array<int, 4> tallies{};  // rated10Single, rated10, rated9Up, rated8Up
    int playOnForFan = 0;
    int result = 1;
    Plays plays = {};

    // Lets googletest name a failing row by its description instead of its bytes.
    friend void PrintTo(const TacticCase& c, std::ostream* os) { *os << c.what; }
};

// The scope puts recording services in place for each row, so scope.services.plays() holds exactly
// the leads that row made.
class LeadTactic : public testing::TestWithParam<TacticCase> {
  protected:
    ServicesScope scope;
};

// Loads the row's tallies and fan flag into the globals, builds the kind histogram and calls the
// chosen tactic from the west seat. The tactic must return the row's result, make exactly the
// row's plays and leave computerBusy at 0.
TEST_P(LeadTactic, LeadsTheExpectedCards) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.rated10SingleCards = static_cast<std::int16_t>(c.tallies[0]);
    g.rated10Cards = static_cast<std::int16_t>(c.tallies[1]);
    g.rated9UpCards = static_cast<std::int16_t>(c.tallies[2]);
    g.rated8UpCards = static_cast<std::int16_t>(c.tallies[3]);
    g.playOnForFan = c.playOnForFan;
    // The histogram counts held cards per kind and is what every tactic reads; leadByHandSize also
    // gets the raw hand.
    const KindHistogram h = rules::buildKindHistogram(c.hand);
    const Seat seat = seat::west;
    // -1 matches no row's result, so a tactic left out of the switch fails the check.
    int result = -1;
    switch (c.tactic) {
        case Tactic::Family:
            result = rules::leadFamily(h, seat, c.arg);
            break;
        case Tactic::TopMarked:
            result = rules::leadTopMarkedKind(c.marks, h, seat);
            break;
        case Tactic::ByMark:
            result = rules::leadByMark(c.marks, h, seat, static_cast<std::int16_t>(c.arg));
            break;
        case Tactic::HandSize:
            result = rules::leadByHandSize(c.hand, c.marks, h, seat);
            break;
        case Tactic::Set:
            result = rules::leadSet(h, seat);
            break;
    }
    EXPECT_EQ(result, c.result);
    // Copied because the row is const; every expected play gets the seat the tactic was called
    // with.
    Plays expected = c.plays;
    for (auto& p : expected) p.seat = seat;
    EXPECT_EQ(scope.services.plays(), expected);
    EXPECT_EQ(g.computerBusy, 0);
}

// leadFamily takes a family number. A 地 family hand holding only 地牌 has no partner and is refused
// with 0. The 天 family with no 天牌 still leads 红九 then 弯边. Missing members such as 一四 are skipped.
// Plays follow the family order, head first, not the order of the hand.
INSTANTIATE_TEST_SUITE_P(Family, LeadTactic,
                         testing::Values(TacticCase{.what = "地 family refused without a partner",
                                                    .tactic = Tactic::Family,
                                                    .hand = cards({{dipai, 2}}),
                                                    .arg = family::di,
                                                    .result = 0},
                                         TacticCase{.what = "天 family without 天牌 leads 红九 then 弯边",
                                                    .tactic = Tactic::Family,
                                                    .hand = cards({{hongjiu, 1}, {wanbian, 2}}),
                                                    .arg = family::tian,
                                                    .plays = {{hongjiu, 1, 0}, {wanbian, 2, 0}}},
                                         TacticCase{.what = "和 family skips the missing 一四",
                                                    .tactic = Tactic::Family,
                                                    .hand = cards({{hepai, 2}, {guaizi, 1}, {dipai, 1}}),
                                                    .arg = family::he,
                                                    .plays = {{hepai, 2, 0}, {guaizi, 1, 0}}},
                                         TacticCase{
                                             .what = "人 family head first, partners in order",
                                             .tactic = Tactic::Family,
                                             .hand = cards({{erwu, 1}, {jiaoji, 2}, {renpai, 1}}),
                                             .arg = family::ren,
                                             .plays = {{renpai, 1, 0}, {jiaoji, 2, 0}, {erwu, 1, 0}}}));

// leadTopMarkedKind leads the first kind marked 10 in full: both 高高, not 拐子. If 天牌 is the only 10,
// the whole 天 family goes, 弯边 included and 猫猫 left. With no 10 and no 天 kinds it returns 0 and
// plays nothing.
INSTANTIATE_TEST_SUITE_P(TopMarked, LeadTactic,
                         testing::Values(TacticCase{.what = "first kind marked 10 led whole",
                                                    .tactic = Tactic::TopMarked,
                                                    .hand = cards({{gaogao, 2}, {guaizi, 1}}),
                                                    .marks = kindMarks({{gaogao, 10}, {guaizi, 10}}),
                                                    .plays = {{gaogao, 2, 0}}},
                                         TacticCase{.what = "only 天牌 marked 10: the whole 天 family",
                                                    .tactic = Tactic::TopMarked,
                                                    .hand = cards({{tianpai, 2}, {wanbian, 1}, {maomao, 1}}),
                                                    .marks = kindMarks({{tianpai, 10}, {maomao, 1}}),
                                                    .plays = {{tianpai, 2, 0}, {wanbian, 1, 0}}},
                                         TacticCase{.what = "nothing marked 10, no 天 kinds: nothing",
                                                    .tactic = Tactic::TopMarked,
                                                    .hand = cards({{maomao, 1}, {hepai, 3}}),
                                                    .marks = kindMarks({{maomao, 1}, {hepai, 9}}),
                                                    .result = 0}));

// leadByMark leads plays carrying the wanted mark; rows that pass a second list to kindMarks set
// further plan marks beside the kind marks. A family lead can take more than one kind (和牌, 一四 and
// 拐子 together). A kind marked 10 is passed over by a search for 9. The same two 红九 marked 10 are
// led for 10 but give 0 for 9, as do 天 kinds marked 9.
INSTANTIATE_TEST_SUITE_P(
    ByMark, LeadTactic,
    testing::Values(TacticCase{.what = "和 family before 和牌 when both are marked 10",
                               .tactic = Tactic::ByMark,
                               .hand = cards({{hepai, 2}, {yisi, 1}, {guaizi, 1}}),
                               .marks = kindMarks({{hepai, 10}, {yisi, 1}, {guaizi, 1}}, {{20, 10}}),
                               .arg = 10,
                               .plays = {{hepai, 2, 0}, {yisi, 1, 0}, {guaizi, 1, 0}}},
                    TacticCase{.what = "猫猫 before the 地 family for mark 9",
                               .tactic = Tactic::ByMark,
                               .hand = cards({{maomao, 4}, {dipai, 2}, {pangba, 1}}),
                               .marks = kindMarks({{maomao, 9}, {dipai, 1}, {pangba, 1}}, {{22, 9}}),
                               .arg = 9,
                               .plays = {{maomao, 4, 0}}},
                    TacticCase{.what = "a play marked 10 is not taken by a search for 9",
                               .tactic = Tactic::ByMark,
                               .hand = cards({{zhongsan, 1}, {hepai, 3}}),
                               .marks = kindMarks({{zhongsan, 10}, {hepai, 9}}),
                               .arg = 9,
                               .plays = {{hepai, 3, 0}}},
                    TacticCase{.what = "地 family ahead of 地牌",
                               .tactic = Tactic::ByMark,
                               .hand = cards({{dipai, 3}, {sanwu, 1}}),
                               .marks = kindMarks({{dipai, 9}, {sanwu, 1}}, {{22, 9}}),
                               .arg = 9,
                               .plays = {{dipai, 3, 0}, {sanwu, 1, 0}}},
                    TacticCase{.what = "三五 marked 8",
                               .tactic = Tactic::ByMark,
                               .hand = cards({{sanwu, 3}, {changer, 1}}),
                               .marks = kindMarks({{sanwu, 8}, {changer, 1}}),
                               .arg = 8,
                               .plays = {{sanwu, 3, 0}}},
                    TacticCase{.what = "two 红九 only: the 天 family for mark 10",
                               .tactic = Tactic::ByMark,
                               .hand = cards({{hongjiu, 2}, {maomao, 1}}),
                               .marks = kindMarks({{hongjiu, 10}, {maomao, 1}}),
                               .arg = 10,
                               .plays = {{hongjiu, 2, 0}}},
                    TacticCase{.what = "two 红九 only: nothing for mark 9",
                               .tactic = Tactic::ByMark,
                               .hand = cards({{hongjiu, 2}, {maomao, 1}}),
                               .marks = kindMarks({{hongjiu, 10}, {maomao, 1}}),
                               .arg = 9,
                               .result = 0},
                    TacticCase{.what = "marks of 天牌 and the 天 family are not read for 9",
                               .tactic = Tactic::ByMark,
                               .hand = cards({{tianpai, 1}, {hongjiu, 1}}),
                               .marks = kindMarks({{tianpai, 9}, {hongjiu, 9}}, {{23, 9}}),
                               .arg = 9,
                               .result = 0}));

// leadByHandSize picks a tier from hand size and the four tallies. In the first row, 10 cards less
// the tally 2 gives the 8 at which single 10s apply, so 红十 marked 10 is led. In the last row, 12
// cards less tallies of 3 gives 9 and no tier applies, so the first kind marked above 1, 斧头 marked
// 3, is led. Without a tier, a kind marked 1 is skipped for one marked 2, and if all are marked 1
// the lowest held kind goes. A held 弯边 still gives a 天 family lead with zero tallies.
INSTANTIATE_TEST_SUITE_P(
    HandSize, LeadTactic,
    testing::Values(
        TacticCase{.what = "tier of single 10s applies at hand - tally = 8",
                   .tactic = Tactic::HandSize,
                   .hand = cards({{hongshi, 2}, {maomao, 2}, {changer, 2}, {guaizi, 2}, {erwu, 2}}),
                   .marks = kindMarks({{hongshi, 10}, {maomao, 1}, {changer, 2}, {guaizi, 1}, {erwu, 1}}),
                   .tallies = {2, 2, 2, 2},
                   .plays = {{hongshi, 2, 0}}},
        TacticCase{
            .what = "tier of 10s leads by mark 10 (11 cards, tallies 2 and 3)",
            .tactic = Tactic::HandSize,
            .hand = cards(
                {{renpai, 1}, {jiaoji, 1}, {erwu, 1}, {maomao, 2}, {changer, 2}, {guaizi, 2}, {futou, 2}}),
            .marks = kindMarks({{maomao, 5}, {changer, 2}, {guaizi, 1}, {futou, 5}}, {{21, 10}}),
            .tallies = {2, 3, 3, 3},
            .plays = {{renpai, 1, 0}, {jiaoji, 1, 0}, {erwu, 1, 0}}},
        TacticCase{
            .what = "tier of 9s: 中三 marked 9 before the 和 family marked 10",
            .tactic = Tactic::HandSize,
            .hand = cards({{zhongsan, 1}, {hepai, 1}, {yisi, 1}, {maomao, 2}, {futou, 2}, {gaogao, 2}}),
            .marks = kindMarks({{zhongsan, 9}, {hepai, 1}, {yisi, 1}, {maomao, 1}, {futou, 1}, {gaogao, 1}},
                               {{20, 10}}),
            .tallies = {0, 0, 1, 1},
            .plays = {{zhongsan, 1, 0}}},
        TacticCase{.what = "tier of 9s finds nothing, tier of 8s leads 拐子",
                   .tactic = Tactic::HandSize,
                   .hand = cards({{guaizi, 2}, {maomao, 2}, {futou, 2}, {gaogao, 2}, {changer, 1}}),
                   .marks = kindMarks({{guaizi, 8}, {maomao, 1}, {futou, 1}, {gaogao, 1}, {changer, 1}}),
                   .tallies = {0, 0, 1, 1},
                   .plays = {{guaizi, 2, 0}}},
        TacticCase{.what = "tier search leads the 天 family without a mark test",
                   .tactic = Tactic::HandSize,
                   .hand = cards({{hongjiu, 1}, {maomao, 2}, {futou, 2}, {gaogao, 2}, {changer, 2}}),
                   .marks = kindMarks({{hongjiu, 10}, {maomao, 1}, {futou, 1}, {gaogao, 1}, {changer, 1}}),
                   .tallies = {0, 0, 1, 1},
                   .plays = {{hongjiu, 1, 0}}},
        TacticCase{.what = "no tier: a kind marked 1 passed over for one marked 2",
                   .tactic = Tactic::HandSize,
                   .hand = cards({{maomao, 2}, {changer, 2}, {guaizi, 2}, {erwu, 2}}),
                   .marks = kindMarks({{maomao, 1}, {changer, 2}, {guaizi, 1}, {erwu, 1}}),
                   .plays = {{changer, 2, 0}}},
        TacticCase{.what = "no tier: all marked 1, the lowest held kind",
                   .tactic = Tactic::HandSize,
                   .hand = cards({{futou, 1}, {changer, 2}, {guaizi, 2}, {erwu, 3}}),
                   .marks = kindMarks({{futou, 1}, {changer, 1}, {guaizi, 1}, {erwu, 1}}),
                   .plays = {{futou, 1, 0}}},
        TacticCase{.what = "a held 弯边 gives the first tier its 天 family lead",
                   .tactic = Tactic::HandSize,
                   .hand = cards({{futou, 1}, {changer, 2}, {guaizi, 2}, {wanbian, 1}}),
                   .marks = kindMarks({{futou, 1}, {changer, 1}, {guaizi, 1}, {wanbian, 10}}),
                   .plays = {{wanbian, 1, 0}}},
        TacticCase{.what = "12 cards, no tier applies: first kind marked above 1",
                   .tactic = Tactic::HandSize,
                   .hand = cards({{maomao, 1}, {futou, 3}, {changer, 4}, {guaizi, 4}}),
                   .marks = kindMarks({{maomao, 1}, {futou, 3}, {changer, 9}, {guaizi, 1}}),
                   .tallies = {3, 3, 3, 3},
                   .plays = {{futou, 3, 0}}}));

// leadSet returns 0 at once unless playOnForFan is set. Otherwise it prefers four 长二 to three 和牌,
// three 和牌 to three 地牌, and three 一四 to three 人牌. A hand of pairs gives nothing, and so does three
// 拐子 with four 天牌.
INSTANTIATE_TEST_SUITE_P(Set, LeadTactic,
                         testing::Values(TacticCase{.what = "not playing on for fan",
                                                    .tactic = Tactic::Set,
                                                    .hand = cards({{changer, 4}, {hepai, 3}}),
                                                    .result = 0},
                                         TacticCase{.what = "four 长二 before three 和牌",
                                                    .tactic = Tactic::Set,
                                                    .hand = cards({{changer, 4}, {hepai, 3}}),
                                                    .playOnForFan = 1,
                                                    .plays = {{changer, 4, 0}}},
                                         TacticCase{.what = "three 和牌 before three 地牌",
                                                    .tactic = Tactic::Set,
                                                    .hand = cards({{dipai, 3}, {hepai, 3}}),
                                                    .playOnForFan = 1,
                                                    .plays = {{hepai, 3, 0}}},
                                         TacticCase{.what = "three 一四 before three 人牌",
                                                    .tactic = Tactic::Set,
                                                    .hand = cards({{renpai, 3}, {yisi, 3}}),
                                                    .playOnForFan = 1,
                                                    .plays = {{yisi, 3, 0}}},
                                         TacticCase{.what = "pairs only: nothing",
                                                    .tactic = Tactic::Set,
                                                    .hand = cards({{dipai, 2}, {hepai, 2}, {maomao, 2}}),
                                                    .playOnForFan = 1,
                                                    .result = 0},
                                         TacticCase{.what = "three 拐子 is no set",
                                                    .tactic = Tactic::Set,
                                                    .hand = cards({{guaizi, 3}, {tianpai, 4}}),
                                                    .playOnForFan = 1,
                                                    .result = 0}));

// A refused family lead clears chosenCounts to zeros but leaves chosenKinds as they were; the seat
// here is passed as the plain number 2.
TEST(LeadFamily, RefusalZeroesTheChosenCountsAndKeepsTheKinds) {
    ServicesScope scope;
    auto& g = lanvorn::globals();
    g.chosenKinds = {{7, 8, 9}};
    g.chosenCounts = {{1, 1, 1}};
    EXPECT_EQ(rules::leadFamily(rules::buildKindHistogram(cards({{dipai, 3}})), 2, family::di), 0);
    EXPECT_EQ(g.chosenCounts, (lanvorn::Array1<std::int16_t, 3>{{0, 0, 0}}));
    EXPECT_EQ(g.chosenKinds, (lanvorn::Array1<std::int16_t, 3>{{7, 8, 9}}));
}

// chosenKinds takes the three 地 family kinds in order, with the held counts beside them: 1, then 0
// for the unheld pangba, then 2. busyDuringPlay of 1 shows computerBusy was set while the play
// ran, and it is back to 0 afterwards.
TEST(LeadFamily, FillsTheChosenSetAndIsBusyWhilePlaying) {
    ServicesScope scope;
    auto& g = lanvorn::globals();
    EXPECT_EQ(rules::leadFamily(rules::buildKindHistogram(cards({{dipai, 1}, {sanwu, 2}})), 2, family::di),
              1);
    EXPECT_EQ(g.chosenKinds, (lanvorn::Array1<std::int16_t, 3>{{dipai, pangba, sanwu}}));
    EXPECT_EQ(g.chosenCounts, (lanvorn::Array1<std::int16_t, 3>{{1, 0, 2}}));
    EXPECT_EQ(scope.services.busyDuringPlay, 1);
    EXPECT_EQ(g.computerBusy, 0);
}

}  // namespace
