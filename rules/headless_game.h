// Plays whole hands without a window: a seeded shuffle and deal, the hands arranged as the table
// arranges them, and tricks run as the table runs them, with north and west played by the
// computer and east by the hint (whose selection is then played for east as the table would).
// After every trick it checks that no card was lost or doubled, that every lead is a valid play
// and that every answer beats the set it answers; what it finds goes into the hand's report.
// The end of a hand is a hook, so that scoring can be put in its place.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/card_model.h"
#include "rules/headless_services.h"
#include "rules/mersenne_twister.h"

namespace rules {

// How a headless hand ended.
enum class HandEnding {
    Won,        // a seat's won pile reached wonCardsToWin
    GaveUp,     // a seat gave up (at 15 won cards, or with few cards left)
    HandEmpty,  // the leading seat had no cards left (the next hand was asked for)
    NoLead,     // the leading seat found no lead
    Stopped,    // a fault was found, or the trick limit was reached
};

const char* handEndingName(HandEnding e);

struct HandReport {
    HandEnding ending = HandEnding::Stopped;
    Seat seat = 0;   // the seat that won, or that had to lead and could not
    int tricks = 0;  // tricks settled
    std::vector<std::string> faults;
};

class HeadlessGame {
  public:
    struct Options {
        int wonCardsToWin = 16;
        bool noPauses = true;  // card-move and thinking delays at 0
        int trickLimit = 200;  // a hand can hold at most 84 tricks; more means a loop
    };

    // Installs the services for its lifetime and sets the table's timing and winning count.
    explicit HeadlessGame(HeadlessServices& services, Options options);
    explicit HeadlessGame(HeadlessServices& services) : HeadlessGame(services, Options{}) {}
    virtual ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Clears the table, shuffles the 84 cards with the seed, deals 28 to each seat starting with
    // the banker and arranges the hands (kinds 19 and 20 go to their owner's won pile).
    void deal(std::uint32_t seed, Seat banker);
    // The kinds of a deal that was arranged elsewhere (on the real table): each seat's hand and
    // the kinds 19 and 20 it put on its won pile, east at 0.
    struct ArrangedDeal {
        std::array<std::vector<CardKind>, 3> hands;
        std::array<std::vector<CardKind>, 3> won;
    };
    // Clears the table and lays out such a deal as it lies, so that the same hand can be played here.
    void deal(const ArrangedDeal& cards, Seat banker);
    // Plays the dealt hand to its end, the banker leading first.
    HandReport playHand();
    // deal, then playHand.
    HandReport playDeal(std::uint32_t seed, Seat banker);

  protected:
    // Asked after every trick with the seat that took it: the hand ends when this answers.
    // By default a seat whose won pile holds wonCardsToWin cards has won.
    virtual std::optional<HandEnding> afterTrick(Seat taker);
    // Asked before a computer seat (2 or 3) leads: the hand ends when this answers. Nothing by default.
    virtual std::optional<HandEnding> beforeComputerLead(Seat seat);

    HeadlessServices& services() { return services_; }
    void fault(std::string text);

  private:
    // What a table reset clears between hands.
    void clearTable();
    // The lead of one trick; false when the hand ended at it.
    bool lead(Seat leader);
    // One seat's answer to the last set on the table; updates the seat whose set stands.
    void answer(Seat seat);
    void playEastSelection();
    void settleTrick();
    void checkCards();
    // True when checkCards would find nothing wrong.
    bool cardsInOrder() const;

    HeadlessServices& services_;
    GameServices* previousServices_;
    Options options_;
    Seat banker_ = seat::east;
    Seat standing_ = 0;         // the seat whose set stands in the current trick
    std::vector<Seat> played_;  // the seats that put a set on the table in the current trick, in order
    HandReport report_;
    // Kept from hand to hand, so that a hand allocates nothing once the first has been played.
    MersenneTwister engine_;
    std::array<int, 84> deck_{};
    std::vector<CardKind> set_;                          // the set being answered
    std::vector<lanvorn::CardUnitRef> strangeControls_;  // controls that are none of ours
};

}  // namespace rules
