// The end-of-hand test and the take-the-win decision, for the human (answers scripted) and for
// a computer seat.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "rules/rules.h"
#include "rules_test_kit.h"
#include "state/global_state.h"

namespace {

using platform::MessageAnswer;
using rules::HandEnd;
using namespace rules_test;
using namespace rules::kind;

// Stored before each case; a case that expects it back proves checkHandEnd recorded no winner.
constexpr int kUnchanged = 7;  // lastWinnerSeat before each case

// --- The human (seat 1) ---

struct HumanCase {
    const char* what = "";
    Cards won = {};
    Cards hand = {};
    int banker = 0;  // 0: no banker yet
    // Copied into ruleWinnerKeepsBank; with east as banker it changes the wording of the 15-won
    // question.
    int keepsBank = 0;
    // Copied into ruleGiveUpFewCards, which alone brings the few-cards question.
    int fewCardsRule = 0;
    // Copied into learningMode; a win is then neither scored nor revealed.
    int learning = 0;
    // Handed to the message boxes in order; the test requires every one to be asked for.
    std::vector<MessageAnswer> answers = {};
    HandEnd result = rules::hand_end::playOn;
    // The expected service lines in order; none means the check showed and asked nothing.
    Calls calls = {};
    int lastWinner = kUnchanged;

    friend void PrintTo(const HumanCase& c, std::ostream* os) { *os << c.what; }
};

// HandFixture supplies the recording services that the checks read.
class HumanHandEnd : public HandFixture, public testing::WithParamInterface<HumanCase> {};

// Lays east's won pile and hand, scripts the answers, then checks the result, the service lines,
// the last winner and that playOnForFan was cleared.
TEST_P(HumanHandEnd, AsksAndActs) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.bankerSeat = static_cast<lanvorn::Seat>(c.banker);
    g.ruleWinnerKeepsBank = c.keepsBank;
    g.ruleGiveUpFewCards = c.fewCardsRule;
    g.learningMode = c.learning;
    g.lastWinnerSeat = kUnchanged;
    // Set to 1 before every case and expected to be 0 afterwards: the human path clears it
    // whatever it decides.
    g.playOnForFan = 1;
    lay(lanvorn::eastWon, c.won);
    lay(lanvorn::eastHand, c.hand);
    services.scriptedAnswers.assign(c.answers.begin(), c.answers.end());

    // The human seat is judged without plan marks.
    const lanvorn::PlanMarks noMarks{};
    // The same cards are passed as were laid in the piles, so the check and the piles agree.
    EXPECT_EQ(rules::checkHandEnd(seat::east, c.won, c.hand, noMarks), c.result);
    EXPECT_EQ(services.lines(), c.calls);
    EXPECT_EQ(g.lastWinnerSeat, c.lastWinner);
    EXPECT_EQ(g.playOnForFan, 0);
    // Fails when a case scripted an answer that no question used.
    EXPECT_TRUE(services.scriptedAnswers.empty()) << "not every scripted answer was asked for";
}

// What a scored win for east shows: status panels 3 and 4, then the computer hands revealed.
const Calls kScoredEast = {"status 3 恭喜您！！您赢了20点！", "status 4 120点", "reveal"};

// The rows walk the human thresholds: 14 won asks nothing, 15 won asks whether to give up, 12 won
// with 8 in hand asks only under the few-cards rule, and at the win point (16 won here) the hand
// is scored at once unless it holds a set such as three 地牌, which brings a play-on question first.
// Yes gives up for the first two questions but plays on for the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, HumanHandEnd,
    testing::Values(HumanCase{.what = "14 won, 9 in hand: nothing happens",
                              .won = plainWonPile(14),
                              .hand = weakHand(9),
                              .fewCardsRule = 1,
                              .result = rules::hand_end::playOn,
                              .lastWinner = kUnchanged},
                    HumanCase{.what = "15 won, not the banker, No: plays on",
                              .won = plainWonPile(15),
                              .hand = weakHand(12),
                              .banker = seat::north,
                              .keepsBank = 1,
                              .answers = {MessageAnswer::No},
                              .result = rules::hand_end::playOn,
                              .calls = {"box 东东摆牌够15张。东东放弃本局吗？"},
                              .lastWinner = kUnchanged},
                    HumanCase{.what = "15 won, banker keeping the bank, Yes: gives up",
                              .won = plainWonPile(15),
                              .hand = weakHand(12),
                              .banker = seat::east,
                              .keepsBank = 1,
                              .answers = {MessageAnswer::Yes},
                              .result = rules::hand_end::gaveUpAt15,
                              .calls = {"box 东东摆牌够15张。东东放弃本局继续坐庄吗？", "sound 6", "next"},
                              .lastWinner = seat::east},
                    HumanCase{.what = "15 won, banker without the keep rule: plain question",
                              .won = plainWonPile(15),
                              .hand = weakHand(12),
                              .banker = seat::east,
                              .answers = {MessageAnswer::No},
                              .result = rules::hand_end::playOn,
                              .calls = {"box 东东摆牌够15张。东东放弃本局吗？"},
                              .lastWinner = kUnchanged},
                    HumanCase{.what = "12 won, 8 in hand, few-cards rule, Yes",
                              .won = plainWonPile(12),
                              .hand = weakHand(8),
                              .fewCardsRule = 1,
                              .answers = {MessageAnswer::Yes},
                              .result = rules::hand_end::gaveUpFewCards,
                              .calls = {"box 东东打牌只剩下8张。是否放弃本局？", "sound 6", "next"},
                              .lastWinner = seat::east},
                    HumanCase{.what = "12 won, 8 in hand, few-cards rule, No",
                              .won = plainWonPile(12),
                              .hand = weakHand(8),
                              .fewCardsRule = 1,
                              .answers = {MessageAnswer::No},
                              .result = rules::hand_end::playOn,
                              .calls = {"box 东东打牌只剩下8张。是否放弃本局？"},
                              .lastWinner = kUnchanged},
                    HumanCase{.what = "12 won, 8 in hand, no few-cards rule",
                              .won = plainWonPile(12),
                              .hand = weakHand(8),
                              .result = rules::hand_end::playOn,
                              .lastWinner = kUnchanged},
                    HumanCase{.what = "win point without a set: scored, no question",
                              .won = plainWonPile(16),
                              .hand = weakHand(10),
                              .fewCardsRule = 1,
                              .result = rules::hand_end::won,
                              .calls = kScoredEast,
                              .lastWinner = seat::east},
                    HumanCase{.what = "win point with three 地牌, Yes: plays on",
                              .won = plainWonPile(16),
                              .hand = weakHand(5) + repeat(dipai, 3),
                              .answers = {MessageAnswer::Yes},
                              .result = rules::hand_end::playOn,
                              .calls = {"box 东东真棒！您赢了！\r\n如果为了加翻，您是否继续打牌？"},
                              .lastWinner = kUnchanged},
                    HumanCase{.what = "win point with three 地牌, No: scored",
                              .won = plainWonPile(16),
                              .hand = weakHand(5) + repeat(dipai, 3),
                              .answers = {MessageAnswer::No},
                              .result = rules::hand_end::won,
                              .calls = Calls{"box 东东真棒！您赢了！\r\n如果为了加翻，您是否继续打牌？"} +
                                       kScoredEast,
                              .lastWinner = seat::east},
                    HumanCase{.what = "win point in learning mode: not scored, not revealed",
                              .won = plainWonPile(16),
                              .hand = weakHand(10),
                              .learning = 1,
                              .result = rules::hand_end::won,
                              .lastWinner = seat::east},
                    HumanCase{.what = "win point with an empty hand: scored",
                              .won = plainWonPile(16),
                              .hand = {},
                              .fewCardsRule = 1,
                              .result = rules::hand_end::won,
                              .calls = kScoredEast,
                              .lastWinner = seat::east}));

// The play-on question: its praise word comes from a fresh draw, the box from the platform's
// default caption with an information icon.
struct PraiseCase {
    const char* what;
    Cards hand;
    // The single draw scripted for the praise word.
    int pick;
    // The word expected in the box for that draw.
    std::string praise;

    friend void PrintTo(const PraiseCase& c, std::ostream* os) { *os << c.what; }
};

class PlayOnQuestion : public HandFixture, public testing::WithParamInterface<PraiseCase> {};

// A No to the play-on question makes decideTakeWin return 1; the box text is east's name, the
// drawn word and the fixed question, under an information icon.
TEST_P(PlayOnQuestion, PraisesWithTheDrawnWord) {
    const auto& c = GetParam();
    platform::RandomGuard<platform::ScriptedRandom> random(std::vector<int>{c.pick});
    services.scriptedAnswers = {MessageAnswer::No};

    // decideTakeWin takes a kind histogram, not the card list.
    const auto h = rules::buildKindHistogram(c.hand);
    EXPECT_EQ(rules::decideTakeWin(h, lanvorn::PlanMarks{}, seat::east), 1);
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].text, "东东" + c.praise + "您赢了！\r\n如果为了加翻，您是否继续打牌？");
    EXPECT_EQ(services.boxes()[0].caption, "信息：");
    EXPECT_EQ(services.boxes()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(services.boxes()[0].icon, platform::MessageIcon::Information);
    // The source was reseeded at least once before drawing, and the one scripted pick was used up.
    EXPECT_GE(random->reseeds(), 1);
    EXPECT_EQ(random->remaining(), 0u);
}

// Picks 1 to 4 give four words; the last row repeats pick 1 on another hand and gets the first
// word again, so the word follows the draw, not the hand.
INSTANTIATE_TEST_SUITE_P(Cases, PlayOnQuestion,
                         testing::Values(PraiseCase{"four 猫猫, pick 1", repeat(maomao, 4), 1, "真棒！"},
                                         PraiseCase{"one 天牌, pick 2", {tianpai}, 2, "太好了！"},
                                         PraiseCase{"one 红九, pick 3", {hongjiu, futou}, 3, "真不错！"},
                                         PraiseCase{"three 一四, pick 4", repeat(yisi, 3), 4, "真行呵！"},
                                         PraiseCase{"one 弯边", {wanbian}, 1, "真棒！"}));

// Both give-up questions, at 15 won and for few cards, are YesNo boxes with the question icon and
// one shared caption, unlike the play-on question.
TEST_F(HandFixture, GiveUpBoxesAreQuestionsWithTheirCaption) {
    auto& g = lanvorn::globals();
    g.ruleGiveUpFewCards = 1;
    // Four cards in hand under the few-cards rule, so each of the two checks below asks.
    lay(lanvorn::eastHand, weakHand(4));
    // One No per check, so neither check gives up.
    services.scriptedAnswers = {MessageAnswer::No, MessageAnswer::No};
    rules::checkHandEnd(seat::east, plainWonPile(15), weakHand(4), {});
    rules::checkHandEnd(seat::east, plainWonPile(12), weakHand(4), {});
    // One box per check.
    ASSERT_EQ(services.boxes().size(), 2u);
    for (const auto& box : services.boxes()) {
        EXPECT_EQ(box.caption, "是否放弃本局？");
        EXPECT_EQ(box.buttons, platform::MessageButtons::YesNo);
        EXPECT_EQ(box.icon, platform::MessageIcon::Question);
    }
}

// --- A computer seat ---

struct ComputerCase {
    const char* what = "";
    Seat seat = seat::north;
    Cards won = {};
    Cards hand = {};
    // Passed straight to checkHandEnd, not derived from the hand, so a case can hold marks the
    // hand no longer backs.
    PlanMarks marks = {};
    int fewCardsRule = 0;
    HandEnd result = rules::hand_end::playOn;
    // The playOnForFan value expected after the check.
    int playOnForFan = 0;
    // Expected service lines; only scoring rows have any, since a computer seat asks no question
    // and even its giving up shows nothing.
    Calls calls = {};
    int lastWinner = kUnchanged;

    friend void PrintTo(const ComputerCase& c, std::ostream* os) { *os << c.what; }
};

class ComputerHandEnd : public HandFixture, public testing::WithParamInterface<ComputerCase> {};

// No answers are scripted: the computer seat decides alone.
TEST_P(ComputerHandEnd, DecidesAlone) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.ruleGiveUpFewCards = c.fewCardsRule;
    g.lastWinnerSeat = kUnchanged;
    // wonPileOf and handPileOf pick the case seat's piles, so rows can mix north and west.
    lay(lanvorn::GlobalState::wonPileOf(c.seat), c.won);
    lay(lanvorn::GlobalState::handPileOf(c.seat), c.hand);

    EXPECT_EQ(rules::checkHandEnd(c.seat, c.won, c.hand, c.marks), c.result);
    EXPECT_EQ(g.playOnForFan, c.playOnForFan);
    EXPECT_EQ(services.lines(), c.calls);
    EXPECT_EQ(g.lastWinnerSeat, c.lastWinner);
}

// A computer win is reported on status panel 0 with the seat's name, where east's win uses panel
// 3.
const Calls kScoredNorth = {"status 0 北北胜出！   无翻， 收入20点。", "status 4 90点", "reveal"};
const Calls kScoredWest = {"status 0 西西胜出！   无翻， 收入20点。", "status 4 90点", "reveal"};

// The rows show the computer thresholds: at the win point a set (three 人牌, four 斧头) plays on for
// fan and a kind or the 地 family marked 10 plays on without it, while a 9 or the 天 family's 10
// takes the win; at 15 won marks of 8 or less give up and a 9 plays on; with an empty hand the
// marks are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerHandEnd,
    testing::Values(ComputerCase{.what = "win point, one 弯边 and nothing strong: plays on",
                                 .seat = seat::north,
                                 .won = plainWonPile(16),
                                 .hand = weakHand(6) + Cards{wanbian},
                                 .marks = kindMarks({{wanbian, 10}, {maomao, 1}}),
                                 .result = rules::hand_end::playOn,
                                 .lastWinner = kUnchanged},
                    ComputerCase{.what = "win point, three 人牌: plays on for fan",
                                 .seat = seat::north,
                                 .won = plainWonPile(16),
                                 .hand = weakHand(4) + repeat(renpai, 3),
                                 .marks = kindMarks({{renpai, 9}}),
                                 .result = rules::hand_end::playOn,
                                 .playOnForFan = 1,
                                 .lastWinner = kUnchanged},
                    ComputerCase{.what = "win point, four 斧头: plays on for fan",
                                 .seat = seat::west,
                                 .won = plainWonPile(16),
                                 .hand = repeat(futou, 4) + Cards{maomao},
                                 .result = rules::hand_end::playOn,
                                 .playOnForFan = 1,
                                 .lastWinner = kUnchanged},
                    ComputerCase{.what = "win point, a kind marked 10: plays on",
                                 .seat = seat::north,
                                 .won = plainWonPile(16),
                                 .hand = weakHand(6),
                                 .marks = kindMarks({{changer, 10}}),
                                 .result = rules::hand_end::playOn,
                                 .lastWinner = kUnchanged},
                    ComputerCase{.what = "win point, the 地 family marked 10: plays on",
                                 .seat = seat::west,
                                 .won = plainWonPile(16),
                                 .hand = weakHand(6),
                                 .marks = marksAt({{rules::kDiFamilyMark, 10}}),
                                 .result = rules::hand_end::playOn,
                                 .lastWinner = kUnchanged},
                    ComputerCase{.what = "win point, a mark 9 no longer plays on",
                                 .seat = seat::north,
                                 .won = plainWonPile(16),
                                 .hand = weakHand(6),
                                 .marks = kindMarks({{hongshi, 9}}),
                                 .result = rules::hand_end::won,
                                 .calls = kScoredNorth,
                                 .lastWinner = seat::north},
                    ComputerCase{.what = "win point, the 天 family mark does not count",
                                 .seat = seat::west,
                                 .won = plainWonPile(16),
                                 .hand = weakHand(6),
                                 .marks = marksAt({{rules::kTianFamilyMark, 10}}),
                                 .result = rules::hand_end::won,
                                 .calls = kScoredWest,
                                 .lastWinner = seat::west},
                    ComputerCase{.what = "15 won, marks of 8 or less: gives up",
                                 .seat = seat::north,
                                 .won = plainWonPile(15),
                                 .hand = weakHand(10),
                                 .marks = kindMarks({{maomao, 8}}, {{rules::kHeFamilyMark, 8}}),
                                 .result = rules::hand_end::gaveUpAt15,
                                 .lastWinner = seat::north},
                    ComputerCase{.what = "15 won, a kind marked 9: plays on",
                                 .seat = seat::west,
                                 .won = plainWonPile(15),
                                 .hand = weakHand(10),
                                 .marks = kindMarks({{gaogao, 9}}),
                                 .result = rules::hand_end::playOn,
                                 .lastWinner = kUnchanged},
                    ComputerCase{.what = "15 won, the 人 family marked 9: plays on",
                                 .seat = seat::north,
                                 .won = plainWonPile(15),
                                 .hand = weakHand(10),
                                 .marks = marksAt({{rules::kRenFamilyMark, 9}}),
                                 .result = rules::hand_end::playOn,
                                 .lastWinner = kUnchanged},
                    ComputerCase{.what = "10 won, 6 in hand, few-cards rule: gives up",
                                 .seat = seat::west,
                                 .won = plainWonPile(10),
                                 .hand = weakHand(6),
                                 .fewCardsRule = 1,
                                 .result = rules::hand_end::gaveUpFewCards,
                                 .lastWinner = seat::west},
                    ComputerCase{.what = "10 won, 6 in hand, no few-cards rule: plays on",
                                 .seat = seat::west,
                                 .won = plainWonPile(10),
                                 .hand = weakHand(6),
                                 .result = rules::hand_end::playOn,
                                 .lastWinner = kUnchanged},
                    // The marks were made before the seat played its last cards into the trick it took.
                    ComputerCase{
                        .what = "stale mark 10, empty hand at the win point: takes the win",
                        .seat = seat::north,
                        .won = plainWonPile(18),
                        .hand = {},
                        .marks = kindMarks({{tianpai, 10}, {dipai, 10}}, {{rules::kTianFamilyMark, 10}}),
                        .result = rules::hand_end::won,
                        .calls = kScoredNorth,
                        .lastWinner = seat::north},
                    ComputerCase{.what = "stale mark 9, empty hand at 15 won: gives up",
                                 .seat = seat::west,
                                 .won = plainWonPile(15),
                                 .hand = {},
                                 .marks = kindMarks({{changer, 9}}),
                                 .result = rules::hand_end::gaveUpAt15,
                                 .lastWinner = seat::west}));

// North judges a hand of two 和牌 that nothing unseen can beat (mark 10), plays both into a
// trick and takes it: its won pile reaches the win point with the hand empty. Its marks still
// praise the 和牌; the win must be taken and scored, not thrown away by playing on.
TEST_F(HandFixture, WinWithAnEmptyHandIsTakenDespiteStaleMarks) {
    auto& g = lanvorn::globals();
    // 3 + 3 + 3 + 5 = 14 cards, so the two 和牌 taken in the trick bring the pile to 16.
    const Cards won = repeat(renpai, 3) + repeat(dipai, 3) + repeat(tianpai, 3) +
                      Cards{futou, futou, hongshi, gaogao, gaogao};
    lay(lanvorn::northWon, won);
    lay(lanvorn::northHand, repeat(hepai, 2));
    // planLead judges the two 和牌 with these won cards laid and writes north's marks.
    rules::planLead(g.northHandKinds(), g.northPlanMarks, seat::north);
    // Marks are indexed one past the kind, so the 和牌's mark sits at hepai + 1.
    ASSERT_EQ(g.northPlanMarks[hepai + 1], 10);

    // The trick: north's two 和牌 stand and go to its won pile.
    lay(lanvorn::northWon, won + repeat(hepai, 2));
    // The hand is now empty while the marks still hold their 10.
    lay(lanvorn::northHand, {});
    const auto result =
        rules::checkHandEnd(seat::north, g.northWonKinds(), g.northHandKinds(), g.northPlanMarks);

    // Taken, not played on: playOnForFan stays 0 and north is recorded as winner with one win.
    EXPECT_EQ(result, rules::hand_end::won);
    EXPECT_EQ(g.playOnForFan, 0);
    EXPECT_EQ(g.lastWinnerSeat, seat::north);
    EXPECT_EQ(g.seatWins[seat::north], 1);
    // The hand scores 3 fan, and north's points end at 100 plus 160.
    EXPECT_EQ(g.lastHandFan, 3);
    EXPECT_EQ(g.seatPoints[seat::north], 100 + 160);
}

// Only the human's play-on question draws a praise word; these computer and hint decisions make no
// draw and no service call.
TEST_F(HandFixture, ComputerDecisionDrawsNoPraise) {
    platform::RandomGuard<platform::ScriptedRandom> random;  // any draw throws
    lanvorn::PlanMarks marks{};
    // North with one 天牌 and no marks returns 0; the hint with three weak cards returns 1.
    EXPECT_EQ(rules::decideTakeWin(rules::buildKindHistogram(repeat(tianpai, 1)), marks, seat::north), 0);
    EXPECT_EQ(rules::decideTakeWin(rules::buildKindHistogram(weakHand(3)), marks, seat::hint), 1);
    EXPECT_TRUE(services.lines().empty());
    // No draw was made.
    EXPECT_TRUE(random->draws().empty());
}

}  // namespace
