// The headless table with the end of a hand run as the table runs it: the human's end test after
// every trick he takes, a computer seat's end test before it leads (its win or give-up then
// announced), and the no-lead ending of a computer seat. Hands so end by a win that is scored,
// by a give-up, or by a fresh deal.
#pragma once

#include <cstdint>
#include <optional>

#include "rules/hand_end.h"
#include "rules/headless_game.h"

namespace rules {

class ScoredHeadlessGame : public HeadlessGame {
  public:
    using HeadlessGame::HeadlessGame;

    // Plays the dealt hand to its end; a computer seat that finds no lead ends it as the table
    // does (handleNoLead).
    HandReport playScoredHand();
    // deal, then playScoredHand.
    HandReport playScoredDeal(std::uint32_t seed, Seat banker);

    // The end test's result that ended the last hand (0 when it ended otherwise).
    HandEnd lastHandEnd() const { return handEnd_; }
    // How often a computer seat reached its end test at the win point with no cards left.
    int emptyHandWins() const { return emptyHandWins_; }

  protected:
    std::optional<HandEnding> afterTrick(Seat taker) override;
    std::optional<HandEnding> beforeComputerLead(Seat seat) override;

  private:
    static HandEnding endingOf(HandEnd e) {
        return e == hand_end::won ? HandEnding::Won : HandEnding::GaveUp;
    }

    HandEnd handEnd_ = hand_end::playOn;
    int emptyHandWins_ = 0;
};

}  // namespace rules
