// Whole hands played headless from many seeded deals: north and west by the computer, east by the
// hint. Every trick must keep all 84 cards, lead a valid set and answer only with beats.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "rules/headless_game.h"
#include "rules_test_kit.h"
#include "state/global_state.h"

namespace {

using namespace rules_test;

// Fixture for the whole-hand tests: each test starts from reset globals, a random source with a
// fixed seed, and a services object that keeps a log of its calls.
class WholeHands : public testing::Test {
  protected:
    // Resetting first means no pile, leader or flag from an earlier test is carried into this one;
    // recordCalls must be on, or services.calls and callsOf would have nothing to compare.
    void SetUp() override {
        lanvorn::resetGlobals();
        services.recordCalls = true;
    }

    // The replay tests build a second guard with this same seed after a reset, so the random draws
    // of the second play repeat those of the first.
    platform::RandomGuard<platform::SeededRandom> random{20261214u};
    // Passed by reference into every HeadlessGame, so the calls made by each game land in this one
    // log.
    rules::HeadlessServices services;
};

// Plays 3000 hands through playOut and requires every hand to finish and more than 1500 of them to
// end as Won.
TEST_F(WholeHands, EveryTrickKeepsTheCardsAndTheRules) {
    rules::HeadlessGame game(services);
    constexpr int kHands = 3000;
    const PlayOut out = playOut(services, game, kHands, 1000);
    EXPECT_EQ(out.hands, kHands);
    // Most hands are decided by a seat reaching the winning count.
    EXPECT_GT(out.endings.count(rules::HandEnding::Won) ? out.endings.at(rules::HandEnding::Won) : 0,
              kHands / 2);
}

// Plays deal 77 with north leading, then rebuilds everything from scratch and plays it again; the
// tricks, the ending and the whole call log must match.
TEST_F(WholeHands, TheSameSeedsPlayTheSameHand) {
    rules::HeadlessGame game(services);
    const auto first = game.playDeal(77, seat::north);
    const auto firstCalls = services.calls;
    // playDeal leaves its piles and leader in the globals, so they are reset before the replay.
    lanvorn::resetGlobals();
    platform::RandomGuard<platform::SeededRandom> sameRandom(20261214u);
    // After clearing, services.calls holds only the second play's calls, so it can be compared
    // whole with the first log.
    services.clearCalls();
    rules::HeadlessGame again(services);
    const auto second = again.playDeal(77, seat::north);
    EXPECT_EQ(first.tricks, second.tricks);
    EXPECT_EQ(first.ending, second.ending);
    EXPECT_EQ(services.calls, firstCalls);
}

// Deals seed 5 with west leading and checks each seat's 28 cards (84 split three ways) between
// hand and won pile: hand sorted high to low, hand kinds below 19, won kinds 19 or above.
TEST_F(WholeHands, TheDealArrangesTheHands) {
    rules::HeadlessGame game(services);
    game.deal(5, seat::west);
    auto& g = lanvorn::globals();
    // The loop relies on east to west being consecutive seat values; the next test indexes them as
    // seat - 1.
    for (int seat = seat::east; seat <= seat::west; ++seat) {
        const auto& hand = g.pile(lanvorn::GlobalState::handPileOf(static_cast<rules::Seat>(seat))).kinds;
        const auto& won = g.pile(lanvorn::GlobalState::wonPileOf(static_cast<rules::Seat>(seat))).kinds;
        EXPECT_EQ(hand.size() + won.size(), 28u);
        // Walking the hand backwards must read ascending, so the hand itself reads descending,
        // e.g. {18, 7, 7, 2}.
        EXPECT_TRUE(std::is_sorted(hand.rbegin(), hand.rend())) << "hand not sorted high to low";
        for (auto k : hand) EXPECT_LT(k, 19);
        for (auto k : won) EXPECT_GE(k, 19);
    }
    EXPECT_EQ(g.leaderSeat, seat::west);
}

// Copies the kinds of seeded deal 31 into an ArrangedDeal, plays the seeded deal, then lays the
// copy out on a fresh state and expects the same tricks and calls; finally a spoilt copy must stop
// the hand.
TEST_F(WholeHands, ADealArrangedElsewherePlaysAsTheSeededDealItCameFrom) {
    rules::HeadlessGame game(services);
    game.deal(31, seat::north);
    auto& g = lanvorn::globals();
    rules::HeadlessGame::ArrangedDeal arranged;
    for (int seat = seat::east; seat <= seat::west; ++seat) {
        const auto s = static_cast<rules::Seat>(seat);
        // Index 0 holds east, 1 north and 2 west.
        arranged.hands[static_cast<std::size_t>(seat - 1)] =
            g.pile(lanvorn::GlobalState::handPileOf(s)).kinds;
        arranged.won[static_cast<std::size_t>(seat - 1)] = g.pile(lanvorn::GlobalState::wonPileOf(s)).kinds;
    }
    // playHand plays what is already laid out, whereas playDeal deals the seed first.
    const auto first = game.playHand();
    const auto firstCalls = services.calls;
    ASSERT_TRUE(first.faults.empty());

    lanvorn::resetGlobals();
    platform::RandomGuard<platform::SeededRandom> sameRandom(20261214u);
    services.clearCalls();
    rules::HeadlessGame again(services);
    again.deal(arranged, seat::north);
    EXPECT_EQ(g.leaderSeat, seat::north);
    const auto second = again.playHand();
    EXPECT_TRUE(second.faults.empty());
    EXPECT_EQ(second.tricks, first.tricks);
    EXPECT_EQ(services.calls, firstCalls);

    // A fifth card of a kind is not laid out, and the hand does not start.
    arranged.hands[0].push_back(arranged.hands[1].front());
    // East now holds 29 cards, one of them copied from north's highest card.
    again.deal(arranged, seat::north);
    const auto bad = again.playHand();
    EXPECT_EQ(bad.ending, rules::HandEnding::Stopped);
    ASSERT_FALSE(bad.faults.empty());
    // The stop must come from the card check, so its first fault must mention "too many".
    EXPECT_NE(bad.faults.front().find("too many"), std::string::npos) << bad.faults.front();
}

// Keeps each seat's set of the running trick, in the order the seats played.
class TrickSets : public rules::HeadlessServices {
  public:
    // The base call runs first, so the table pile read below already includes this play. Plays
    // from seats outside east to west are ignored. A seat keeps the place of its first play in the
    // trick; if it plays again, only its table copy is replaced.
    void executePlay(lanvorn::CardKind kind, int count, lanvorn::Seat seat) override {
        rules::HeadlessServices::executePlay(kind, count, seat);
        if (seat < seat::east || seat > seat::west) return;
        auto at = std::find_if(sets.begin(), sets.end(), [seat](const auto& s) { return s.first == seat; });
        const auto& table = lanvorn::globals().pile(lanvorn::GlobalState::tablePileOf(seat)).kinds;
        if (at == sets.end())
            sets.emplace_back(seat, table);
        else
            at->second = table;
    }
    // Each seat's table pile in the order the seats first played in the running trick;
    // BeatenOrderGame empties it after every trick.
    std::vector<std::pair<lanvorn::Seat, std::vector<lanvorn::CardKind>>> sets;
};

// After each trick: the sets beaten in it lie at the end of the beaten pile in the order played.
class BeatenOrderGame : public rules::HeadlessGame {
  public:
    // sets_ is the same object the base class uses as its services, so afterTrick sees what
    // executePlay recorded.
    explicit BeatenOrderGame(TrickSets& s) : HeadlessGame(s), sets_(s) {}
    int tricksWithTwoBeaten = 0;
    // Index into the beaten pile where the running trick's additions begin; the test sets it back
    // to 0 before each deal.
    std::size_t beatenBefore = 0;

  protected:
    // The expected additions are all sets except the last one played, joined in playing order:
    // with sets [A], [B], [C], the beaten pile must grow by A then B. The base afterTrick still
    // decides whether the hand ends.
    std::optional<rules::HandEnding> afterTrick(rules::Seat taker) override {
        const auto& beaten = lanvorn::globals().beatenKinds();
        std::vector<lanvorn::CardKind> expected;
        // Writing i + 1 < size keeps the unsigned arithmetic from wrapping when no set was
        // recorded, and it leaves out the last set.
        for (std::size_t i = 0; i + 1 < sets_.sets.size(); ++i)
            expected.insert(expected.end(), sets_.sets[i].second.begin(), sets_.sets[i].second.end());
        // Three sets in one trick mean two of them went to the beaten pile.
        if (sets_.sets.size() == 3) ++tricksWithTwoBeaten;
        const std::vector<lanvorn::CardKind> added(beaten.begin() + static_cast<std::ptrdiff_t>(beatenBefore),
                                                   beaten.end());
        EXPECT_EQ(added, expected) << "taker " << taker;
        beatenBefore = beaten.size();
        sets_.sets.clear();
        return HeadlessGame::afterTrick(taker);
    }

  private:
    TrickSets& sets_;
};

// Sixty seeds with the leader rotating through seats 1 to 3 (seed % 3 + 1). The loop stops at the
// first failure so one fault does not flood the output. More than 20 tricks with two beaten sets
// are required, so the order check has really been exercised.
TEST_F(WholeHands, BeatenSetsGoToThePileInTheOrderPlayed) {
    TrickSets sets;
    BeatenOrderGame game(sets);
    int tricksWithTwoBeaten = 0;
    for (std::uint32_t seed = 1; seed <= 60 && !HasFailure(); ++seed) {
        // The first trick of each deal compares the beaten pile from its start.
        game.beatenBefore = 0;
        sets.sets.clear();
        const auto r = game.playDeal(seed, static_cast<rules::Seat>(seed % 3 + 1));
        EXPECT_TRUE(r.faults.empty());
        tricksWithTwoBeaten += game.tricksWithTwoBeaten;
        game.tricksWithTwoBeaten = 0;
    }
    EXPECT_GT(tricksWithTwoBeaten, 20);
}

// North is dealt to lead, but all its cards are moved to the beaten pile. The hand must end as
// HandEmpty for north, with no tricks and no plays, and with exactly one request for the next
// game.
TEST_F(WholeHands, ALeaderWithoutCardsEndsTheHandAndAsksForTheNext) {
    rules::HeadlessGame game(services);
    game.deal(11, seat::north);
    auto& g = lanvorn::globals();
    auto& north = g.pile(lanvorn::northHand);
    auto& beaten = g.pile(lanvorn::beatenPile);
    // Both units and kinds are copied, so north's cards are moved rather than lost; the card check
    // would otherwise stop the hand with a count below 84.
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
    // Counts how often the hook was consulted.
    int asked = 0;

  protected:
    // Ends the hand as Won the first time a computer seat is about to lead; the test expects one
    // call, no tricks and no plays.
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
    // The label PrintTo shows for the case.
    const char* what;
    // Spoils the globals after the deal and before play.
    void (*spoil)(lanvorn::GlobalState& g);
    // The exact text the first fault must have.
    const char* firstFault;
};

// Lets gtest name a failing case by its label rather than by its bytes.
void PrintTo(const Spoiling& s, std::ostream* os) { *os << s.what; }

// Reuses the WholeHands setup for each spoiling.
class CardCheck : public WholeHands, public testing::WithParamInterface<Spoiling> {};

// A control that lies in no pile; only its address is used.
unsigned char strangeControl;

// Deals seed 11 with east leading, spoils it, and expects the hand to stop before any trick or
// play, with the case's message first.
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

// The messages show east's hand as pile 1, north's as pile 2 and west's as pile 3. A changed kind
// shows as five cards of kind 0, because each kind exists four times.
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
                                 // Removing the unit and the kind together keeps the pile
                                 // consistent, so the check reports the count (83 instead of 84)
                                 // and not lost controls.
                                 g.westHandUnits().pop_back();
                                 g.westHandKinds().pop_back();
                             },
                             "trick 1: 83 cards on the table instead of 84"},
                    Spoiling{"a kind changed", [](lanvorn::GlobalState& g) { g.eastHandKinds()[0] = 0; },
                             "trick 1: 5 cards of kind 0"}));

}  // namespace
