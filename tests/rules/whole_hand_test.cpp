// Whole hands played headless from many seeded deals: north and west by the computer, east by the
// hint. Every trick must keep all 84 cards, lead a valid set and answer only with beats.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/headless_game.h"
#include "rules_test_kit.h"
#include "state/global_state.h"

namespace {

using namespace rules_test;

class WholeHands : public testing::Test {
  protected:
    void SetUp() override {
        lanvorn::resetGlobals();
        services.recordCalls = true;
    }

    platform::RandomGuard<platform::SeededRandom> random{20261214u};
    rules::HeadlessServices services;
};

TEST_F(WholeHands, EveryTrickKeepsTheCardsAndTheRules) {
    rules::HeadlessGame game(services);
    constexpr int kHands = 3000;
    const PlayOut out = playOut(services, game, kHands, 1000);
    EXPECT_EQ(out.hands, kHands);
    // Most hands are decided by a seat reaching the winning count.
    EXPECT_GT(out.endings.count(rules::HandEnding::Won) ? out.endings.at(rules::HandEnding::Won) : 0,
              kHands / 2);
}

TEST_F(WholeHands, TheSameSeedsPlayTheSameHand) {
    rules::HeadlessGame game(services);
    const auto first = game.playDeal(77, seat::north);
    const auto firstCalls = services.calls;
    lanvorn::resetGlobals();
    platform::RandomGuard<platform::SeededRandom> sameRandom(20261214u);
    services.clearCalls();
    rules::HeadlessGame again(services);
    const auto second = again.playDeal(77, seat::north);
    EXPECT_EQ(first.tricks, second.tricks);
    EXPECT_EQ(first.ending, second.ending);
    EXPECT_EQ(services.calls, firstCalls);
}

TEST_F(WholeHands, TheDealArrangesTheHands) {
    rules::HeadlessGame game(services);
    game.deal(5, seat::west);
    auto& g = lanvorn::globals();
    for (int seat = seat::east; seat <= seat::west; ++seat) {
        const auto& hand = g.pile(lanvorn::GlobalState::handPileOf(static_cast<rules::Seat>(seat))).kinds;
        const auto& won = g.pile(lanvorn::GlobalState::wonPileOf(static_cast<rules::Seat>(seat))).kinds;
        EXPECT_EQ(hand.size() + won.size(), 28u);
        EXPECT_TRUE(std::is_sorted(hand.rbegin(), hand.rend())) << "hand not sorted high to low";
        for (auto k : hand) EXPECT_LT(k, 19);
        for (auto k : won) EXPECT_GE(k, 19);
    }
    EXPECT_EQ(g.leaderSeat, seat::west);
}

TEST_F(WholeHands, ALeaderWithoutCardsEndsTheHandAndAsksForTheNext) {
    rules::HeadlessGame game(services);
    game.deal(11, seat::north);
    auto& g = lanvorn::globals();
    auto& north = g.pile(lanvorn::northHand);
    auto& beaten = g.pile(lanvorn::beatenPile);
    beaten.units = north.units;
    beaten.kinds = north.kinds;
    north.clear();

    const auto r = game.playHand();
    EXPECT_TRUE(r.faults.empty());
    EXPECT_EQ(r.ending, rules::HandEnding::HandEmpty);
    EXPECT_EQ(r.seat, seat::north);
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
    const auto r = game.playDeal(9, seat::north);
    EXPECT_EQ(game.asked, 1);
    EXPECT_EQ(r.tricks, 0);
    EXPECT_EQ(r.seat, seat::north);
    EXPECT_TRUE(services.callsOf(rules::ServiceCall::Kind::executePlay).empty());
}

// The card check after the deal names what is wrong, in the order it finds it, and stops the
// hand before anything is played.
struct Spoiling {
    const char* what;
    void (*spoil)(lanvorn::GlobalState& g);
    const char* firstFault;
};

void PrintTo(const Spoiling& s, std::ostream* os) { *os << s.what; }

class CardCheck : public WholeHands, public testing::WithParamInterface<Spoiling> {};

unsigned char strangeControl;

TEST_P(CardCheck, NamesWhatIsWrong) {
    rules::HeadlessGame game(services);
    game.deal(11, seat::east);
    GetParam().spoil(lanvorn::globals());
    const auto r = game.playHand();
    EXPECT_EQ(r.ending, rules::HandEnding::Stopped);
    EXPECT_EQ(r.tricks, 0);
    ASSERT_FALSE(r.faults.empty());
    EXPECT_EQ(r.faults.front(), GetParam().firstFault);
    EXPECT_TRUE(services.callsOf(rules::ServiceCall::Kind::executePlay).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Deals, CardCheck,
    testing::Values(Spoiling{"a control in two places",
                             [](lanvorn::GlobalState& g) { g.northHandUnits()[0] = g.eastHandUnits()[0]; },
                             "trick 1: a card lies in two places"},
                    Spoiling{"a control that is none of ours",
                             [](lanvorn::GlobalState& g) { g.westHandUnits()[2] = &strangeControl; },
                             "trick 1: pile 3 holds a strange card control"},
                    Spoiling{"a kind out of range",
                             [](lanvorn::GlobalState& g) { g.northHandKinds()[1] = 21; },
                             "trick 1: pile 2 holds kind 21"},
                    Spoiling{"a control lost", [](lanvorn::GlobalState& g) { g.eastHandUnits().pop_back(); },
                             "trick 1: pile 1 lost its card controls"},
                    Spoiling{"a card gone",
                             [](lanvorn::GlobalState& g) {
                                 g.westHandUnits().pop_back();
                                 g.westHandKinds().pop_back();
                             },
                             "trick 1: 83 cards on the table instead of 84"},
                    Spoiling{"a kind changed", [](lanvorn::GlobalState& g) { g.eastHandKinds()[0] = 0; },
                             "trick 1: 5 cards of kind 0"}));

}  // namespace
