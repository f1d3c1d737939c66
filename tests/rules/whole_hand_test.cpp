// Whole hands played headless from many seeded deals: north and west by the computer, east by the
// hint. Every trick must keep all 84 cards, lead a valid set and answer only with beats.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <random>

#include "state/global_state.h"
#include "platform/random.h"
#include "rules/headless_game.h"

namespace {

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

class WholeHands : public testing::Test {
  protected:
    void SetUp() override {
        lanvorn::resetGlobals();
        platform::setRandomSource(std::make_unique<SeededRandom>(20261214));
    }
    void TearDown() override { platform::setRandomSource(nullptr); }

    rules::HeadlessServices services;
};

TEST_F(WholeHands, EveryTrickKeepsTheCardsAndTheRules) {
    rules::HeadlessGame game(services);
    constexpr int kHands = 3000;
    std::map<rules::HandEnding, int> endings;
    long tricks = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kHands; ++i) {
        const auto seed = static_cast<std::uint32_t>(1000 + i);
        const auto banker = static_cast<rules::Seat>(i % 3 + 1);
        services.clearCalls();
        const rules::HandReport r = game.playDeal(seed, banker);
        ASSERT_TRUE(r.faults.empty())
            << "deal " << seed << " (banker " << banker << "): " << r.faults.front();
        ASSERT_NE(r.ending, rules::HandEnding::Stopped) << "deal " << seed;
        ++endings[r.ending];
        tricks += r.tricks;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "[ headless ] " << kHands << " hands, " << tricks << " tricks in " << seconds
              << " s: " << static_cast<long>(kHands / seconds) << " hands/s; ";
    for (auto [e, n] : endings) std::cout << rules::handEndingName(e) << " " << n << "  ";
    std::cout << "\n";
    // Most hands are decided by a seat reaching the winning count.
    EXPECT_GT(endings[rules::HandEnding::Won], kHands / 2);
}

TEST_F(WholeHands, TheSameSeedsPlayTheSameHand) {
    rules::HeadlessGame game(services);
    const auto first = game.playDeal(77, 2);
    const auto firstCalls = services.calls;
    lanvorn::resetGlobals();
    platform::setRandomSource(std::make_unique<SeededRandom>(20261214));
    services.clearCalls();
    rules::HeadlessGame again(services);
    const auto second = again.playDeal(77, 2);
    EXPECT_EQ(first.tricks, second.tricks);
    EXPECT_EQ(first.ending, second.ending);
    EXPECT_EQ(services.calls, firstCalls);
}

TEST_F(WholeHands, TheDealArrangesTheHands) {
    rules::HeadlessGame game(services);
    game.deal(5, 3);
    auto& g = lanvorn::globals();
    for (int seat = 1; seat <= 3; ++seat) {
        const auto& hand = g.pile(lanvorn::GlobalState::handPileOf(static_cast<rules::Seat>(seat))).kinds;
        const auto& won = g.pile(lanvorn::GlobalState::wonPileOf(static_cast<rules::Seat>(seat))).kinds;
        EXPECT_EQ(hand.size() + won.size(), 28u);
        EXPECT_TRUE(std::is_sorted(hand.rbegin(), hand.rend())) << "hand not sorted high to low";
        for (auto k : hand) EXPECT_LT(k, 19);
        for (auto k : won) EXPECT_GE(k, 19);
    }
    EXPECT_EQ(g.leaderSeat, 3);
}

TEST_F(WholeHands, ALeaderWithoutCardsEndsTheHandAndAsksForTheNext) {
    rules::HeadlessGame game(services);
    game.deal(11, 2);
    auto& g = lanvorn::globals();
    auto& north = g.pile(lanvorn::northHand);
    auto& beaten = g.pile(lanvorn::beatenPile);
    beaten.units = north.units;
    beaten.kinds = north.kinds;
    north.clear();

    const auto r = game.playHand();
    EXPECT_TRUE(r.faults.empty());
    EXPECT_EQ(r.ending, rules::HandEnding::HandEmpty);
    EXPECT_EQ(r.seat, 2);
    EXPECT_EQ(r.tricks, 0);
    EXPECT_EQ(services.callsOf(rules::ServiceCall::Kind::startNextGame).size(), 1u);
    EXPECT_TRUE(services.callsOf(rules::ServiceCall::Kind::executePlay).empty());
}

// A driver that stops before a computer seat leads, as an end-of-hand test would.
class StopAtFirstComputerLead : public rules::HeadlessGame {
  public:
    using HeadlessGame::HeadlessGame;
    int asked = 0;

  protected:
    std::optional<rules::HandEnding> beforeComputerLead(rules::Seat) override {
        ++asked;
        return rules::HandEnding::Won;
    }
};

TEST_F(WholeHands, TheEndOfHandCanBeDecidedBeforeAComputerLeads) {
    StopAtFirstComputerLead game(services);
    const auto r = game.playDeal(9, 2);
    EXPECT_EQ(game.asked, 1);
    EXPECT_EQ(r.tricks, 0);
    EXPECT_EQ(r.seat, 2);
    EXPECT_TRUE(services.callsOf(rules::ServiceCall::Kind::executePlay).empty());
}

}  // namespace
