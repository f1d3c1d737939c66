// The end-of-hand test and the take-the-win decision, for the human (answers scripted) and for
// a computer seat.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "frame/global_state.h"
#include "rules_test_kit.h"
#include "rules/rules.h"

namespace {

using platform::MessageAnswer;
using rules::HandEnd;
using namespace rules_test;
using namespace rules::kind;

constexpr int kUnchanged = 7;  // lastWinnerSeat before each case

// --- The human (seat 1) ---

struct HumanCase {
    const char* what;
    Cards won;
    Cards hand;
    int banker;
    int keepsBank;
    int fewCardsRule;
    int learning;
    std::vector<MessageAnswer> answers;
    HandEnd result;
    Calls calls;
    int lastWinner;

    friend void PrintTo(const HumanCase& c, std::ostream* os) { *os << c.what; }
};

class HumanHandEnd : public HandFixture, public testing::WithParamInterface<HumanCase> {};

TEST_P(HumanHandEnd, AsksAndActs) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.bankerSeat = static_cast<lanvorn::Seat>(c.banker);
    g.ruleWinnerKeepsBank = c.keepsBank;
    g.ruleGiveUpFewCards = c.fewCardsRule;
    g.learningMode = c.learning;
    g.lastWinnerSeat = kUnchanged;
    g.playOnForFan = 1;
    lay(lanvorn::eastWon, c.won);
    lay(lanvorn::eastHand, c.hand);
    services.scriptedAnswers.assign(c.answers.begin(), c.answers.end());

    const lanvorn::PlanMarks noMarks{};
    EXPECT_EQ(rules::checkHandEnd(1, c.won, c.hand, noMarks), c.result);
    EXPECT_EQ(services.lines(), c.calls);
    EXPECT_EQ(g.lastWinnerSeat, c.lastWinner);
    EXPECT_EQ(g.playOnForFan, 0);
    EXPECT_TRUE(services.scriptedAnswers.empty()) << "not every scripted answer was asked for";
}

const Calls kScoredEast = {"status 3 恭喜您！！您赢了20点！", "status 4 120点", "reveal"};

INSTANTIATE_TEST_SUITE_P(
    Cases, HumanHandEnd,
    testing::Values(HumanCase{"14 won, 9 in hand: nothing happens",
                              plainWonPile(14),
                              weakHand(9),
                              0,
                              0,
                              1,
                              0,
                              {},
                              rules::hand_end::playOn,
                              {},
                              kUnchanged},
                    HumanCase{"15 won, not the banker, No: plays on",
                              plainWonPile(15),
                              weakHand(12),
                              2,
                              1,
                              0,
                              0,
                              {MessageAnswer::No},
                              rules::hand_end::playOn,
                              {"box 东东摆牌够15张。东东放弃本局吗？"},
                              kUnchanged},
                    HumanCase{"15 won, banker keeping the bank, Yes: gives up",
                              plainWonPile(15),
                              weakHand(12),
                              1,
                              1,
                              0,
                              0,
                              {MessageAnswer::Yes},
                              rules::hand_end::gaveUpAt15,
                              {"box 东东摆牌够15张。东东放弃本局继续坐庄吗？", "sound 6", "next"},
                              1},
                    HumanCase{"15 won, banker without the keep rule: plain question",
                              plainWonPile(15),
                              weakHand(12),
                              1,
                              0,
                              0,
                              0,
                              {MessageAnswer::No},
                              rules::hand_end::playOn,
                              {"box 东东摆牌够15张。东东放弃本局吗？"},
                              kUnchanged},
                    HumanCase{"12 won, 8 in hand, few-cards rule, Yes",
                              plainWonPile(12),
                              weakHand(8),
                              0,
                              0,
                              1,
                              0,
                              {MessageAnswer::Yes},
                              rules::hand_end::gaveUpFewCards,
                              {"box 东东打牌只剩下8张。是否放弃本局？", "sound 6", "next"},
                              1},
                    HumanCase{"12 won, 8 in hand, few-cards rule, No",
                              plainWonPile(12),
                              weakHand(8),
                              0,
                              0,
                              1,
                              0,
                              {MessageAnswer::No},
                              rules::hand_end::playOn,
                              {"box 东东打牌只剩下8张。是否放弃本局？"},
                              kUnchanged},
                    HumanCase{"12 won, 8 in hand, no few-cards rule",
                              plainWonPile(12),
                              weakHand(8),
                              0,
                              0,
                              0,
                              0,
                              {},
                              rules::hand_end::playOn,
                              {},
                              kUnchanged},
                    HumanCase{"win point without a set: scored, no question",
                              plainWonPile(16),
                              weakHand(10),
                              0,
                              0,
                              1,
                              0,
                              {},
                              rules::hand_end::won,
                              kScoredEast,
                              1},
                    HumanCase{"win point with three 地牌, Yes: plays on",
                              plainWonPile(16),
                              weakHand(5) + repeat(dipai, 3),
                              0,
                              0,
                              0,
                              0,
                              {MessageAnswer::Yes},
                              rules::hand_end::playOn,
                              {"box 东东真棒！您赢了！\r\n如果为了加翻，您是否继续打牌？"},
                              kUnchanged},
                    HumanCase{"win point with three 地牌, No: scored",
                              plainWonPile(16),
                              weakHand(5) + repeat(dipai, 3),
                              0,
                              0,
                              0,
                              0,
                              {MessageAnswer::No},
                              rules::hand_end::won,
                              Calls{"box 东东真棒！您赢了！\r\n如果为了加翻，您是否继续打牌？"} + kScoredEast,
                              1},
                    HumanCase{"win point in learning mode: not scored, not revealed",
                              plainWonPile(16),
                              weakHand(10),
                              0,
                              0,
                              0,
                              1,
                              {},
                              rules::hand_end::won,
                              {},
                              1},
                    HumanCase{"win point with an empty hand: scored",
                              plainWonPile(16),
                              {},
                              0,
                              0,
                              1,
                              0,
                              {},
                              rules::hand_end::won,
                              kScoredEast,
                              1}));

// The play-on question: its praise word comes from a fresh draw, the box from the platform's
// default caption with an information icon.
struct PraiseCase {
    const char* what;
    Cards hand;
    int pick;
    std::string praise;

    friend void PrintTo(const PraiseCase& c, std::ostream* os) { *os << c.what; }
};

class PlayOnQuestion : public HandFixture, public testing::WithParamInterface<PraiseCase> {};

TEST_P(PlayOnQuestion, PraisesWithTheDrawnWord) {
    const auto& c = GetParam();
    platform::RandomGuard<platform::ScriptedRandom> random(std::vector<int>{c.pick});
    services.scriptedAnswers = {MessageAnswer::No};

    const auto h = rules::buildKindHistogram(c.hand);
    EXPECT_EQ(rules::decideTakeWin(h, lanvorn::PlanMarks{}, 1), 1);
    ASSERT_EQ(services.boxes().size(), 1u);
    EXPECT_EQ(services.boxes()[0].text, "东东" + c.praise + "您赢了！\r\n如果为了加翻，您是否继续打牌？");
    EXPECT_EQ(services.boxes()[0].caption, "信息：");
    EXPECT_EQ(services.boxes()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(services.boxes()[0].icon, platform::MessageIcon::Information);
    EXPECT_GE(random->reseeds(), 1);
    EXPECT_EQ(random->remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayOnQuestion,
                         testing::Values(PraiseCase{"four 猫猫, pick 1", repeat(maomao, 4), 1, "真棒！"},
                                         PraiseCase{"one 天牌, pick 2", {tianpai}, 2, "太好了！"},
                                         PraiseCase{"one 红九, pick 3", {hongjiu, futou}, 3, "真不错！"},
                                         PraiseCase{"three 一四, pick 4", repeat(yisi, 3), 4, "真行呵！"},
                                         PraiseCase{"one 弯边", {wanbian}, 1, "真棒！"}));

TEST_F(HandFixture, GiveUpBoxesAreQuestionsWithTheirCaption) {
    auto& g = lanvorn::globals();
    g.ruleGiveUpFewCards = 1;
    lay(lanvorn::eastHand, weakHand(4));
    services.scriptedAnswers = {MessageAnswer::No, MessageAnswer::No};
    rules::checkHandEnd(1, plainWonPile(15), weakHand(4), {});
    rules::checkHandEnd(1, plainWonPile(12), weakHand(4), {});
    ASSERT_EQ(services.boxes().size(), 2u);
    for (const auto& box : services.boxes()) {
        EXPECT_EQ(box.caption, "是否放弃本局？");
        EXPECT_EQ(box.buttons, platform::MessageButtons::YesNo);
        EXPECT_EQ(box.icon, platform::MessageIcon::Question);
    }
}

// --- A computer seat ---

struct ComputerCase {
    const char* what;
    int seat;
    Cards won;
    Cards hand;
    std::vector<std::pair<int, int>> marks;  // entry, mark
    int fewCardsRule;
    HandEnd result;
    int playOnForFan;
    Calls calls;
    int lastWinner;

    friend void PrintTo(const ComputerCase& c, std::ostream* os) { *os << c.what; }
};

class ComputerHandEnd : public HandFixture, public testing::WithParamInterface<ComputerCase> {};

TEST_P(ComputerHandEnd, DecidesAlone) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.ruleGiveUpFewCards = c.fewCardsRule;
    g.lastWinnerSeat = kUnchanged;
    const auto seat = static_cast<lanvorn::Seat>(c.seat);
    lay(lanvorn::GlobalState::wonPileOf(seat), c.won);
    lay(lanvorn::GlobalState::handPileOf(seat), c.hand);
    lanvorn::PlanMarks marks{};
    for (auto [entry, mark] : c.marks)
        marks[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>(mark);

    EXPECT_EQ(rules::checkHandEnd(seat, c.won, c.hand, marks), c.result);
    EXPECT_EQ(g.playOnForFan, c.playOnForFan);
    EXPECT_EQ(services.lines(), c.calls);
    EXPECT_EQ(g.lastWinnerSeat, c.lastWinner);
}

const Calls kScoredNorth = {"status 0 北北胜出！   无翻， 收入20点。", "status 4 90点", "reveal"};
const Calls kScoredWest = {"status 0 西西胜出！   无翻， 收入20点。", "status 4 90点", "reveal"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerHandEnd,
    testing::Values(ComputerCase{"win point, one 弯边 and nothing strong: plays on",
                                 2,
                                 plainWonPile(16),
                                 weakHand(6) + Cards{wanbian},
                                 {{19, 10}, {1, 1}},
                                 0,
                                 rules::hand_end::playOn,
                                 0,
                                 {},
                                 kUnchanged},
                    ComputerCase{"win point, three 人牌: plays on for fan",
                                 2,
                                 plainWonPile(16),
                                 weakHand(4) + repeat(renpai, 3),
                                 {{11, 9}},
                                 0,
                                 rules::hand_end::playOn,
                                 1,
                                 {},
                                 kUnchanged},
                    ComputerCase{"win point, four 斧头: plays on for fan",
                                 3,
                                 plainWonPile(16),
                                 repeat(futou, 4) + Cards{maomao},
                                 {},
                                 0,
                                 rules::hand_end::playOn,
                                 1,
                                 {},
                                 kUnchanged},
                    ComputerCase{"win point, a kind marked 10: plays on",
                                 2,
                                 plainWonPile(16),
                                 weakHand(6),
                                 {{5, 10}},
                                 0,
                                 rules::hand_end::playOn,
                                 0,
                                 {},
                                 kUnchanged},
                    ComputerCase{"win point, the 地 family marked 10: plays on",
                                 3,
                                 plainWonPile(16),
                                 weakHand(6),
                                 {{22, 10}},
                                 0,
                                 rules::hand_end::playOn,
                                 0,
                                 {},
                                 kUnchanged},
                    ComputerCase{"win point, a mark 9 no longer plays on",
                                 2,
                                 plainWonPile(16),
                                 weakHand(6),
                                 {{3, 9}},
                                 0,
                                 rules::hand_end::won,
                                 0,
                                 kScoredNorth,
                                 2},
                    ComputerCase{"win point, the 天 family mark does not count",
                                 3,
                                 plainWonPile(16),
                                 weakHand(6),
                                 {{23, 10}},
                                 0,
                                 rules::hand_end::won,
                                 0,
                                 kScoredWest,
                                 3},
                    ComputerCase{"15 won, marks of 8 or less: gives up",
                                 2,
                                 plainWonPile(15),
                                 weakHand(10),
                                 {{1, 8}, {20, 8}},
                                 0,
                                 rules::hand_end::gaveUpAt15,
                                 0,
                                 {},
                                 2},
                    ComputerCase{"15 won, a kind marked 9: plays on",
                                 3,
                                 plainWonPile(15),
                                 weakHand(10),
                                 {{4, 9}},
                                 0,
                                 rules::hand_end::playOn,
                                 0,
                                 {},
                                 kUnchanged},
                    ComputerCase{"15 won, the 人 family marked 9: plays on",
                                 2,
                                 plainWonPile(15),
                                 weakHand(10),
                                 {{21, 9}},
                                 0,
                                 rules::hand_end::playOn,
                                 0,
                                 {},
                                 kUnchanged},
                    ComputerCase{"10 won, 6 in hand, few-cards rule: gives up",
                                 3,
                                 plainWonPile(10),
                                 weakHand(6),
                                 {},
                                 1,
                                 rules::hand_end::gaveUpFewCards,
                                 0,
                                 {},
                                 3},
                    ComputerCase{"10 won, 6 in hand, no few-cards rule: plays on",
                                 3,
                                 plainWonPile(10),
                                 weakHand(6),
                                 {},
                                 0,
                                 rules::hand_end::playOn,
                                 0,
                                 {},
                                 kUnchanged},
                    // The marks were made before the seat played its last cards into the trick it took.
                    ComputerCase{"stale mark 10, empty hand at the win point: takes the win",
                                 2,
                                 plainWonPile(18),
                                 {},
                                 {{17, 10}, {23, 10}, {14, 10}},
                                 0,
                                 rules::hand_end::won,
                                 0,
                                 {"status 0 北北胜出！   无翻， 收入20点。", "status 4 90点", "reveal"},
                                 2},
                    ComputerCase{"stale mark 9, empty hand at 15 won: gives up",
                                 3,
                                 plainWonPile(15),
                                 {},
                                 {{5, 9}},
                                 0,
                                 rules::hand_end::gaveUpAt15,
                                 0,
                                 {},
                                 3}));

// North judges a hand of two 和牌 that nothing unseen can beat (mark 10), plays both into a
// trick and takes it: its won pile reaches the win point with the hand empty. Its marks still
// praise the 和牌; the win must be taken and scored, not thrown away by playing on.
TEST_F(HandFixture, WinWithAnEmptyHandIsTakenDespiteStaleMarks) {
    auto& g = lanvorn::globals();
    const Cards won = repeat(renpai, 3) + repeat(dipai, 3) + repeat(tianpai, 3) +
                      Cards{futou, futou, hongshi, gaogao, gaogao};
    lay(lanvorn::northWon, won);
    lay(lanvorn::northHand, repeat(hepai, 2));
    rules::planLead(g.northHandKinds(), g.northPlanMarks, 2);
    ASSERT_EQ(g.northPlanMarks[hepai + 1], 10);

    // The trick: north's two 和牌 stand and go to its won pile.
    lay(lanvorn::northWon, won + repeat(hepai, 2));
    lay(lanvorn::northHand, {});
    const auto result = rules::checkHandEnd(2, g.northWonKinds(), g.northHandKinds(), g.northPlanMarks);

    EXPECT_EQ(result, rules::hand_end::won);
    EXPECT_EQ(g.playOnForFan, 0);
    EXPECT_EQ(g.lastWinnerSeat, 2);
    EXPECT_EQ(g.seatWins[2], 1);
    EXPECT_EQ(g.lastHandFan, 3);
    EXPECT_EQ(g.seatPoints[2], 100 + 160);
}

TEST_F(HandFixture, ComputerDecisionDrawsNoPraise) {
    platform::RandomGuard<platform::ScriptedRandom> random;  // any draw throws
    lanvorn::PlanMarks marks{};
    EXPECT_EQ(rules::decideTakeWin(rules::buildKindHistogram(repeat(tianpai, 1)), marks, 2), 0);
    EXPECT_EQ(rules::decideTakeWin(rules::buildKindHistogram(weakHand(3)), marks, 4), 1);
    EXPECT_TRUE(services.lines().empty());
    EXPECT_TRUE(random->draws().empty());
}

}  // namespace
