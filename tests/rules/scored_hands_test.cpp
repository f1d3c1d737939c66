// Whole hands played headless to their end across many seeded deals: every win is scored once,
// points only move between the seats, give-ups and fresh deals score nothing, and learning mode
// never scores.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <ostream>
#include <random>

#include "state/global_state.h"
#include "platform/random.h"
#include "rules/rules.h"
#include "rules/scored_headless_game.h"

namespace {

using rules::HandEnding;
using Kind = rules::ServiceCall::Kind;

// The program's generator made reproducible: reseeding keeps the sequence going.
class SeededRandom : public platform::RandomSource {
  public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    void reseed() override {}
    int between(int low, int high) override {
        if (high <= low) return low;
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }

  private:
    std::mt19937 engine_;
};

struct RunCase {
    const char* what;
    platform::MessageAnswer humanAnswer;  // to every question: give up? play on?
    int callEachGame, bankerFan, mainCardFan, capThree, fewCards, basePoints, loggedIn, learning;
    std::uint32_t firstSeed;

    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.what; }
};

class ScoredHands : public testing::TestWithParam<RunCase> {
  protected:
    void SetUp() override {
        lanvorn::resetGlobals();
        platform::setRandomSource(std::make_unique<SeededRandom>(GetParam().firstSeed));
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
        g.seatPoints[1] = 1000;
        g.seatPoints[2] = -250;
        g.seatPoints[3] = 40;
        services.defaultAnswer = c.humanAnswer;
    }
    void TearDown() override { platform::setRandomSource(nullptr); }

    rules::HeadlessServices services;
};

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
    const std::int64_t sumAtStart = std::int64_t{g.seatPoints[1]} + g.seatPoints[2] + g.seatPoints[3];

    for (int i = 0; i < kHands; ++i) {
        const auto seed = c.firstSeed + static_cast<std::uint32_t>(i);
        const auto banker = static_cast<rules::Seat>(i % 3 + 1);
        g.currentRound = i % 4 + 1;
        g.bankerSeat = banker;
        g.lastWinnerSeat = 0;
        g.handNotCounted = 0;
        const auto pointsBefore = g.seatPoints;
        const auto winsBefore = g.seatWins;
        services.clearCalls();

        const rules::HandReport r = game.playScoredDeal(seed, banker);
        SCOPED_TRACE(testing::Message() << "deal " << seed << ", banker " << banker << ", ended "
                                        << rules::handEndingName(r.ending) << " at seat " << r.seat);
        ASSERT_TRUE(r.faults.empty()) << r.faults.front();
        ASSERT_NE(r.ending, HandEnding::Stopped);
        ++tally[std::string(rules::handEndingName(r.ending)) + (r.seat == 1 ? " (east)" : "")];

        const auto count = [&](Kind k) { return static_cast<int>(services.callsOf(k).size()); };
        if (r.ending == HandEnding::NoLead && r.seat == 1) {
            // The hint found no lead for east: a human would choose one; the driver stops here.
            EXPECT_EQ(g.seatWins, winsBefore);
            continue;
        }
        // Every hand ends by asking for the next one, once.
        EXPECT_EQ(count(Kind::startNextGame), 1);
        EXPECT_EQ(std::int64_t{g.seatPoints[1]} + g.seatPoints[2] + g.seatPoints[3], sumAtStart);

        // A leader with nothing left to lead has no win waiting: that would be a won hand thrown away.
        if (r.ending == HandEnding::HandEmpty) {
            EXPECT_LT(wonCards(r.seat), g.wonCardsToWin);
        }

        const bool won = r.ending == HandEnding::Won ||
                         (r.ending == HandEnding::NoLead && wonCards(r.seat) >= g.wonCardsToWin);
        if (r.ending == HandEnding::Won || r.ending == HandEnding::GaveUp || won) {
            EXPECT_EQ(g.lastWinnerSeat, r.seat);
        }
        if (won) ++tally["scored"];
        if (r.ending == HandEnding::NoLead && !won)
            ++tally[g.handNotCounted == 1 ? "dealt anew" : "no-lead give-up"];

        if (!won) {
            // A seat that played on at the win point and never took another trick.
            for (int s = 1; s <= 3; ++s) {
                if (wonCards(s) >= g.wonCardsToWin)
                    ++tally[std::string("played on, not scored: ") + rules::handEndingName(r.ending)];
            }
        }
        if (!won || c.learning == 1) {
            EXPECT_EQ(g.seatWins, winsBefore);
            EXPECT_EQ(g.seatPoints, pointsBefore);
            EXPECT_EQ(count(Kind::showScoreBoard), 0);
            EXPECT_EQ(count(Kind::writePlayerRecord), 0);
            continue;
        }
        const auto w = static_cast<std::size_t>(r.seat);
        const std::int32_t points = g.lastHandPoints;
        EXPECT_EQ(points, static_cast<std::int32_t>(c.basePoints * std::pow(2.0, g.lastHandFan) * 2));
        if (c.capThree == 1) {
            EXPECT_LE(g.lastHandFan, 3);
        }
        for (std::size_t s = 1; s <= 3; ++s) {
            EXPECT_EQ(g.seatWins[s], winsBefore[s] + (s == w ? 1 : 0)) << "seat " << s;
            EXPECT_EQ(g.seatPoints[s], pointsBefore[s] + (s == w ? points : -points / 2)) << "seat " << s;
        }
        EXPECT_EQ(g.scoreTable[w][4], "￥:" + std::to_string(points));
        EXPECT_EQ(count(Kind::showScoreBoard), 1);
        EXPECT_EQ(count(Kind::writePlayerRecord), c.loggedIn);
        ++tally["fan " + std::to_string(g.lastHandFan)];
    }
    std::cout << "[ scored   ] " << c.what << ": ";
    for (const auto& [name, n] : tally) std::cout << name << " " << n << "  ";
    std::cout << "empty-hand wins " << game.emptyHandWins() << "\n";
    if (c.learning == 0) {
        EXPECT_GT(tally["scored"], kHands / 3);
    }
}

using A = platform::MessageAnswer;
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
