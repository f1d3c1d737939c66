// Whole hands played headless to their end across many seeded deals: every win is scored once,
// points only move between the seats, give-ups and fresh deals score nothing, and learning mode
// never scores.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>

#include "rules/rules.h"
#include "rules/scored_headless_game.h"
#include "rules_test_kit.h"
#include "state/global_state.h"

namespace {

using namespace rules_test;
using rules::HandEnding;
using Kind = rules::ServiceCall::Kind;

// One run of 500 hands. Except for what, humanAnswer, basePoints and firstSeed, each int field is
// a 0/1 rule or state switch that SetUp copies into the global state. loggedIn is also compared
// directly against the number of record writes per scored hand.
struct RunCase {
    const char* what;
    platform::MessageAnswer humanAnswer;  // to every question: give up? play on?
    int callEachGame, bankerFan, mainCardFan, capThree, fewCards, basePoints, loggedIn, learning;
    std::uint32_t firstSeed;

    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.what; }
};

// SetUp resets the globals before anything else and then seeds the random source with the run's
// first seed. It sets ruleBankRotates to 1 - callEachGame, so exactly one of the two bank modes is
// on. The uneven start points 1000, -250 and 40, one of them negative, give the play-out's
// points-sum check a non-trivial total of 790.
class ScoredHands : public testing::TestWithParam<RunCase> {
  protected:
    void SetUp() override {
        lanvorn::resetGlobals();
        random.emplace(GetParam().firstSeed);
        const auto& c = GetParam();
        auto& g = lanvorn::globals();
        g.ruleCallBankEachGame = c.callEachGame;
        g.ruleBankRotates = 1 - c.callEachGame;
        g.ruleBankerFan = c.bankerFan;
        g.ruleMainCardFan = c.mainCardFan;
        g.ruleFanCapThree = c.capThree;
        g.ruleGiveUpFewCards = c.fewCards;
        g.ruleWinnerKeepsBank = 1;
        g.ruleBasePoints = c.basePoints;
        g.loggedIn = c.loggedIn;
        g.learningMode = c.learning;
        g.eastName = "东家";
        g.northName = "北家";
        g.westName = "西家";
        g.seatPoints[seat::east] = 1000;
        g.seatPoints[seat::north] = -250;
        g.seatPoints[seat::west] = 40;
        // These are plain HeadlessServices, not the kit's RecordingServices. No question fails the
        // test, and every Yes/No box gets this fixed answer.
        services.defaultAnswer = c.humanAnswer;
        services.recordCalls = true;
    }
    std::optional<platform::RandomGuard<platform::SeededRandom>> random;
    rules::HeadlessServices services;
};

// Size of the seat's won pile, which is compared against g.wonCardsToWin to tell a win from a hand
// that ended short of it.
int wonCards(int seat) {
    return static_cast<int>(
        lanvorn::globals().pile(lanvorn::GlobalState::wonPileOf(static_cast<rules::Seat>(seat))).size());
}

TEST_P(ScoredHands, EveryWinIsScoredOnceAndPointsOnlyMove) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    rules::ScoredHeadlessGame game(services);
    constexpr int kHands = 500;
    std::map<std::string, int> tally;
    int hand = 0;
    // These copies are refreshed by play before every deal, so check always compares against the
    // state just before that hand.
    auto pointsBefore = g.seatPoints;
    auto winsBefore = g.seatWins;

    // Called by playOut once per hand. It cycles currentRound 1, 2, 3, 4, 1, … (hand 0 gives 1,
    // hand 4 gives 1 again). It clears lastWinnerSeat to 0 so the later lastWinnerSeat check
    // passes only if the hand itself set the seat. Because hand is incremented here, check sees a
    // 1-based hand number.
    const auto play = [&](rules::ScoredHeadlessGame& scored, std::uint32_t seed, rules::Seat banker) {
        g.currentRound = hand++ % 4 + 1;
        g.bankerSeat = banker;
        g.lastWinnerSeat = 0;
        g.handNotCounted = 0;
        pointsBefore = g.seatPoints;
        winsBefore = g.seatWins;
        return scored.playScoredDeal(seed, banker);
    };
    // playOut calls this only for hands that passed its own checks: no faults, no stop, 84 cards,
    // and an unchanged points sum.
    const auto check = [&](const rules::HandReport& r) {
        SCOPED_TRACE(testing::Message() << "hand " << hand << ", ended " << rules::handEndingName(r.ending)
                                        << " at seat " << r.seat);
        const auto count = [&](Kind k) { return static_cast<int>(services.callsOf(k).size()); };
        if (r.ending == HandEnding::NoLead && r.seat == seat::east) {
            // The hint found no lead for east: a human would choose one; the driver stops here.
            EXPECT_EQ(g.seatWins, winsBefore);
            return;
        }
        // Every hand ends by asking for the next one, once.
        EXPECT_EQ(count(Kind::startNextGame), 1);

        // A leader with nothing left to lead has no win waiting: that would be a won hand thrown away.
        if (r.ending == HandEnding::HandEmpty) {
            EXPECT_LT(wonCards(r.seat), g.wonCardsToWin);
        }

        // A hand counts as won if it ended Won, or if it ended NoLead with the seat's won pile
        // already at the win point. The second case is scored like a win.
        const bool won = r.ending == HandEnding::Won ||
                         (r.ending == HandEnding::NoLead && wonCards(r.seat) >= g.wonCardsToWin);
        if (r.ending == HandEnding::Won || r.ending == HandEnding::GaveUp || won) {
            EXPECT_EQ(g.lastWinnerSeat, r.seat);
        }
        if (won) ++tally["scored"];
        // In learning mode even a won hand must leave wins and points untouched, with no score
        // board and no record.
        if (!won || c.learning == 1) {
            EXPECT_EQ(g.seatWins, winsBefore);
            EXPECT_EQ(g.seatPoints, pointsBefore);
            EXPECT_EQ(count(Kind::showScoreBoard), 0);
            EXPECT_EQ(count(Kind::writePlayerRecord), 0);
            return;
        }
        const auto w = static_cast<std::size_t>(r.seat);
        const std::int32_t points = g.lastHandPoints;
        // For example, base 10 and fan 2 give 10 * 4 * 2 = 80 points.
        EXPECT_EQ(points, static_cast<std::int32_t>(c.basePoints * std::pow(2.0, g.lastHandFan) * 2));
        if (c.capThree == 1) {
            EXPECT_LE(g.lastHandFan, 3);
        }
        // The winner gains points and each of the two losers pays half. With base 10 and fan 0
        // that is +20, -10 and -10, so the sum is unchanged.
        for (std::size_t s = seat::east; s <= seat::west; ++s) {
            EXPECT_EQ(g.seatWins[s], winsBefore[s] + (s == w ? 1 : 0)) << "seat " << s;
            EXPECT_EQ(g.seatPoints[s], pointsBefore[s] + (s == w ? points : -points / 2)) << "seat " << s;
        }
        // Column 4 of the winner's score-table row shows the hand's points.
        EXPECT_EQ(g.scoreTable[w][4], "￥:" + std::to_string(points));
        EXPECT_EQ(count(Kind::showScoreBoard), 1);
        // The record is written once per scored hand when loggedIn is 1, and never when it is 0.
        EXPECT_EQ(count(Kind::writePlayerRecord), c.loggedIn);
    };
    // The play-out also checks that every trick keeps the rules and the points only move.
    const PlayOut out = playOut(services, game, kHands, c.firstSeed, play, check);
    // This equals kHands only if playOut never broke off early on a failed check.
    EXPECT_EQ(out.hands, kHands);
    // More than 166 of the 500 hands must be scored wins. The threshold is only checked outside
    // learning mode.
    if (c.learning == 0) {
        EXPECT_GT(tally["scored"], kHands / 3);
    }
}

using A = platform::MessageAnswer;
// Field order is what, humanAnswer, callEachGame, bankerFan, mainCardFan, capThree, fewCards,
// basePoints, loggedIn, learning, firstSeed. The first seeds are 2000 apart, so the 500 seeds of
// each run (for example 5000..5499) never overlap.
INSTANTIATE_TEST_SUITE_P(
    Runs, ScoredHands,
    testing::Values(RunCase{"bank called each game, the human takes every win and never gives up", A::No, 1,
                            1, 0, 0, 1, 10, 0, 0, 5000},
                    RunCase{"the human plays on for fan and gives up when asked", A::Yes, 1, 1, 0, 0, 1, 10,
                            1, 0, 7000},
                    RunCase{"rotating bank with the main-card fan, capped, few-cards rule off", A::No, 0, 0,
                            1, 1, 0, 20, 1, 0, 9000},
                    RunCase{"base points 50", A::No, 1, 0, 0, 0, 1, 50, 0, 0, 11000},
                    RunCase{"learning mode scores nothing", A::No, 1, 1, 0, 0, 1, 10, 1, 1, 13000}));

}  // namespace
