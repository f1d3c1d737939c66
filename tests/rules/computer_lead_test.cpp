// The computer lead as a whole: the hand judged on the real piles, the plan's tactic below 15 won
// cards, the set and the strong plays from 15 on, the hint, and the empty hand.
#include "rules/computer_lead.h"

#include <gtest/gtest.h>

#include "rules/plan_marks.h"
#include "rules_test_kit.h"

namespace {

using namespace rules_test;
using namespace rules::kind;
using rules::LeadResult;

// All four 人牌, 地牌 and 天牌 already beaten: nothing unseen stands above 和牌.
const Cards kHeadsSeen = join({repeat(renpai, 4), repeat(dipai, 4), repeat(tianpai, 4)});

// One row of the lead test; every field has a default, so a case names only what it needs, and a
// case that names no result expects a lead to be made.
struct LeadCase {
    // Doubles as the case's printed name, so a failure is labelled by it.
    const char* what = "";
    Seat seat = seat::north;
    Cards hand = {};
    int won = 0;
    Cards beaten = {};
    // Copied into globals().playOnForFan before the lead; the cases set it to 1 only at 15 won,
    // where the strong plays are tried.
    int playOnForFan = 0;
    // Given to the scripted random source for this test; only the plan-6 case scripts a draw, the
    // 2 that picks the tactic leading the 长二 pair.
    std::vector<int> draws = {};
    LeadResult result = LeadResult::Led;
    // The expected plays leave their seat out; the test fills in the case's seat before comparing,
    // so the same rows serve north, west and the hint.
    Plays plays = {};
    rules::LeadPlan plan = 0;  // the plan the hand is judged to, when the case is about it

    // Lets GoogleTest print a case by its what text instead of dumping the struct.
    friend void PrintTo(const LeadCase& c, std::ostream* os) { *os << c.what; }
};

// Each parameterized run gets its own ServicesScope, so plays and busy counts recorded by one case
// do not reach the next.
class ComputerLead : public testing::TestWithParam<LeadCase> {
  protected:
    ServicesScope scope;
};

// Lays the seat's hand, won count and the beaten pile into the global state, runs one lead, then
// checks the result, the plays, the busy flag and, where the case names one, the plan.
TEST_P(ComputerLead, LeadsOnceAsThePlanSays) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    // The win point is 16 in every case, so 15 won is one card short and 16 is the played-on
    // state.
    g.wonCardsToWin = 16;
    g.playOnForFan = c.playOnForFan;
    lay(lanvorn::GlobalState::handPileOf(c.seat), c.hand);
    setWonCount(lanvorn::GlobalState::wonPileOf(c.seat), c.won);
    lay(lanvorn::beatenPile, c.beaten);
    // The guard installs the scripted draws for this test only; most cases pass an empty list.
    platform::RandomGuard<platform::ScriptedRandom> random(c.draws);

    // A reference into the global hand pile that lay just filled, so the lead works on the real
    // pile rather than on the case's copy.
    auto& handKinds = g.pile(lanvorn::GlobalState::handPileOf(c.seat)).kinds;
    // The seat's own marks, which the lead must rewrite; they are compared with a fresh judgment
    // below.
    PlanMarks& marks = rules::planMarksOf(c.seat);
    EXPECT_EQ(rules::playComputerLead(handKinds, marks, c.seat), c.result);

    Plays expected = c.plays;
    // The seat is filled in here so each table row stays seat-free.
    for (auto& p : expected) p.seat = c.seat;
    EXPECT_EQ(scope.services.plays(), expected);
    // When cards were played they must have moved while the computer was flagged busy, exactly
    // once; a lead with no plays has nothing to check.
    if (!expected.empty()) {
        EXPECT_EQ(scope.services.busyDuringPlay, 1) << "cards moved while not busy";
    }
    // Whatever the case, the busy flag is back to 0 once the lead returns.
    EXPECT_EQ(g.computerBusy, 0);
    // A plan of 0 means the case is not about the plan. Otherwise the plan is judged again on the
    // case's own cards, since the pile may have lost the led cards by now, into fresh marks that
    // must match the seat's marks.
    if (c.plan != 0) {
        PlanMarks again;
        EXPECT_EQ(rules::planLead(c.hand, again, c.seat), c.plan) << "the case does not set up its plan";
        EXPECT_EQ(again, marks) << "the seat's marks were not refreshed";
    }
}

// Cases at 15 and 16 won, where sets and strong plays decide: three 中三 marked 9 go ahead of a 和牌
// marked 10, a pair of 红九 leads through the 天 family, and a hand of weak pairs with no 天 kind
// makes no lead.
INSTANTIATE_TEST_SUITE_P(
    NearHandEnd, ComputerLead,
    testing::Values(LeadCase{.what = "15 won: 中三 marked 9 led, 和牌 marked 10 stays",
                             .seat = seat::north,
                             .hand = join({repeat(zhongsan, 3), {hepai}}),
                             .won = 15,
                             .beaten = kHeadsSeen,
                             .plays = {{zhongsan, 3, 0}}},
                    LeadCase{.what = "16 won (played on): still a single lead",
                             .seat = seat::west,
                             .hand = join({repeat(zhongsan, 3), {hepai}}),
                             .won = 16,
                             .beaten = kHeadsSeen,
                             .plays = {{zhongsan, 3, 0}}},
                    LeadCase{.what = "playing on for fan: four 长二 before three 和牌",
                             .seat = seat::north,
                             .hand = join({repeat(changer, 4), repeat(hepai, 3)}),
                             .won = 15,
                             .playOnForFan = 1,
                             .plays = {{changer, 4, 0}}},
                    LeadCase{.what = "playing on for fan: three 和牌 before three 地牌",
                             .seat = seat::north,
                             .hand = join({repeat(dipai, 3), repeat(hepai, 3)}),
                             .won = 15,
                             .playOnForFan = 1,
                             .plays = {{hepai, 3, 0}}},
                    LeadCase{.what = "pairs only: no set, no 9, two 红九 through the 天 family",
                             .seat = seat::north,
                             .hand = join({repeat(maomao, 2), repeat(changer, 2), repeat(hongjiu, 2)}),
                             .won = 15,
                             .playOnForFan = 1,
                             .plays = {{hongjiu, 2, 0}}},
                    LeadCase{.what = "only weak plays and no 天 kinds: no lead",
                             .seat = seat::west,
                             .hand = join({repeat(maomao, 2), repeat(changer, 2)}),
                             .won = 15,
                             .result = LeadResult::NoLead},
                    LeadCase{.what = "the hint with 15 cards in east's won pile",
                             .seat = seat::hint,
                             .hand = join({repeat(zhongsan, 3), {hepai}}),
                             .won = 15,
                             .beaten = kHeadsSeen,
                             .plays = {{zhongsan, 3, 0}}}));

// Below 15 won, one case for each of the six plans plus one for the hint; each row sets .plan, so
// the test also proves the hand really judges to that plan before trusting the play.
INSTANTIATE_TEST_SUITE_P(
    ByPlan, ComputerLead,
    testing::Values(
        LeadCase{.what = "plan 1: two 天牌 at 13 won lead the 天 family",
                 .seat = seat::north,
                 .hand = join({repeat(tianpai, 2), {maomao, changer}}),
                 .won = 13,
                 .plays = {{tianpai, 2, 0}},
                 .plan = rules::leadPlan::topMarkedKind},
        LeadCase{.what = "plan 2: the 和 family marked 10 ahead of 和牌",
                 .seat = seat::west,
                 .hand = join({repeat(hepai, 2), {yisi, guaizi}, repeat(maomao, 2)}),
                 .won = 11,
                 .beaten = kHeadsSeen,
                 .plays = {{hepai, 2, 0}, {yisi, 1, 0}, {guaizi, 1, 0}},
                 .plan = rules::leadPlan::byMark10},
        LeadCase{.what = "plan 3: mark 9 led although 和牌 is marked 10",
                 .seat = seat::north,
                 .hand = join({repeat(zhongsan, 3), {hepai}}),
                 .won = 13,
                 .beaten = kHeadsSeen,
                 .plays = {{zhongsan, 3, 0}},
                 .plan = rules::leadPlan::byMark9},
        LeadCase{.what = "plan 4: a pair of 长二 marked 8 against the unseen 和牌",
                 .seat = seat::west,
                 .hand = join({repeat(changer, 2), {maomao}}),
                 .won = 13,
                 .beaten = kHeadsSeen,
                 .plays = {{changer, 2, 0}},
                 .plan = rules::leadPlan::byMark8},
        LeadCase{.what = "plan 5: by hand size, the first kind marked above 1",
                 .seat = seat::north,
                 .hand = join({repeat(maomao, 2), repeat(futou, 2), repeat(changer, 2), repeat(meizi, 2)}),
                 .won = 6,
                 .plays = {{maomao, 2, 0}},
                 .plan = rules::leadPlan::byHandSize},
        LeadCase{.what = "plan 6: the drawn tactic leads",
                 .seat = seat::west,
                 .hand = join(
                     {repeat(maomao, 2), repeat(futou, 2), repeat(changer, 2), repeat(meizi, 2), {zhongsan}}),
                 .won = 6,
                 .draws = {2},
                 .plays = {{changer, 2, 0}},
                 .plan = rules::leadPlan::randomTactics},
        LeadCase{.what = "the hint below 15 won cards leads by its plan",
                 .seat = seat::hint,
                 .hand = join({repeat(tianpai, 2), {maomao, changer}}),
                 .won = 13,
                 .plays = {{tianpai, 2, 0}},
                 .plan = rules::leadPlan::topMarkedKind}));

// The empty-hand path, called directly on north's empty global hand.
TEST(ComputerLeadEmptyHand, TellsThePlayerAndStartsTheNextHand) {
    ServicesScope scope;
    auto& g = lanvorn::globals();
    g.wonCardsToWin = 16;
    // Set beforehand so the test can show the empty-hand path leaves the busy flag as the caller
    // set it.
    g.computerBusy = 1;
    // A nonzero mark, so any rewrite of north's marks would show in the comparison below.
    g.northPlanMarks[1] = 5;
    const PlanMarks before = g.northPlanMarks;

    // With no cards at all the lead reports HandEmpty rather than NoLead.
    EXPECT_EQ(rules::playComputerLead(g.northHandKinds(), g.northPlanMarks, seat::north),
              LeadResult::HandEmpty);
    // Exactly one message box, with the platform's default caption, an OK button and the
    // information icon.
    const auto boxes = scope.services.callsOf(rules::ServiceCall::Kind::messageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "出牌完毕，开始新的一局！");
    EXPECT_EQ(boxes[0].caption, platform::kDefaultCaption);
    EXPECT_EQ(boxes[0].buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Information);
    // The box comes first, then the next hand; nothing is led and the hand is not judged.
    ASSERT_EQ(scope.services.calls.size(), 2u);
    EXPECT_EQ(scope.services.calls[1].what, rules::ServiceCall::Kind::startNextGame);
    // Untouched, since the hand was never judged.
    EXPECT_EQ(g.northPlanMarks, before);
    // Still 1: the empty-hand path does not clear the busy flag.
    EXPECT_EQ(g.computerBusy, 1);
}

// leadMade turns a result into the 1 or 0 that callers test: only Led counts, so NoLead and
// HandEmpty both read as no lead.
TEST(ComputerLeadEmptyHand, CallersSeeNoLeadForBothKindsOfZero) {
    EXPECT_EQ(rules::leadMade(LeadResult::Led), 1);
    EXPECT_EQ(rules::leadMade(LeadResult::NoLead), 0);
    EXPECT_EQ(rules::leadMade(LeadResult::HandEmpty), 0);
}

// The hint judges east's piles but only selects its cards: they appear on east's table while all
// four stay in the hand.
TEST(ComputerLeadHint, SelectsTheCardsAndLeavesThemInTheHand) {
    ServicesScope scope;
    auto& g = lanvorn::globals();
    g.wonCardsToWin = 16;
    // The hint works on east's hand and won pile, so these are laid instead of a computer seat's.
    lay(lanvorn::eastHand, join({repeat(zhongsan, 3), {hepai}}));
    setWonCount(lanvorn::eastWon, 15);
    lay(lanvorn::beatenPile, kHeadsSeen);

    EXPECT_EQ(rules::playComputerLead(g.eastHandKinds(), g.hintPlanMarks, seat::hint), LeadResult::Led);
    // The three 中三 the lead chose are shown on the table.
    EXPECT_EQ(g.eastTableKinds(), repeat(zhongsan, 3));
    // Still 4 cards: the selection is not taken out of the hand.
    EXPECT_EQ(g.eastHandKinds().size(), 4u);
}

}  // namespace
