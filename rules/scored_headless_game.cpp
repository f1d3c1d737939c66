// The end of a hand on the headless table.
#include "rules/scored_headless_game.h"

#include "rules/game_services.h"
#include "rules/plan_marks.h"
#include "rules/scoring.h"
#include "state/global_state.h"

namespace rules {

using lanvorn::globals;
using lanvorn::GlobalState;

// Deals with the given seed and banker, then plays that hand through the scored path, so the same
// seed and banker replay the same deal.
HandReport ScoredHeadlessGame::playScoredDeal(std::uint32_t seed, Seat banker) {
    deal(seed, banker);
    return playScoredHand();
}

HandReport ScoredHeadlessGame::playScoredHand() {
    // Starts every hand at playOn, so a hand that ends without an end test leaving a result (for
    // example by a fresh deal) reports no end-test result through lastHandEnd.
    handEnd_ = hand_end::playOn;
    HandReport report = playHand();
    // Only a north or west no-lead goes to handleNoLead, which scores a win, gives up or deals
    // anew; an east report is returned unchanged.
    if (report.ending == HandEnding::NoLead && (report.seat == seat::north || report.seat == seat::west))
        handleNoLead(report.seat);
    return report;
}

std::optional<HandEnding> ScoredHeadlessGame::afterTrick(Seat taker) {
    // A computer seat's end is tested before its lead, which follows at once.
    if (taker != seat::east) return std::nullopt;
    auto& g = globals();
    // East keeps no plan marks of its own, so its end test uses the hint's marks, which are worked
    // out for east as seat 4.
    handEnd_ = checkHandEnd(seat::east, g.eastWonKinds(), g.eastHandKinds(), g.hintPlanMarks);
    if (handEnd_ == hand_end::playOn) return std::nullopt;
    if (handEnd_ == hand_end::won) {
        services().playSoundEffect(sound::handWon);
        // Outside learning mode the score board is shown; in learning mode only a congratulation
        // box appears.
        if (g.learningMode != 1)
            services().showScoreBoard();
        else
            services().messageBox("恭喜您，您赢了一局！", platform::kDefaultCaption,
                                  platform::MessageButtons::Ok, platform::MessageIcon::Information);
        // The next hand starts only after the win has been announced; endingOf then maps every
        // result other than a win to GaveUp.
        services().startNextGame();
    }
    // A give-up has started the next hand inside the end test.
    return endingOf(handEnd_);
}

std::optional<HandEnding> ScoredHeadlessGame::beforeComputerLead(Seat seat) {
    auto& g = globals();
    auto& won = g.pile(GlobalState::wonPileOf(seat)).kinds;
    auto& hand = g.pile(GlobalState::handPileOf(seat)).kinds;
    // Counted before the end test runs, so a seat with no cards left and at least wonCardsToWin
    // won cards is tallied whatever checkHandEnd decides.
    if (hand.empty() && static_cast<int>(won.size()) >= g.wonCardsToWin) ++emptyHandWins_;
    handEnd_ = checkHandEnd(seat, won, hand, planMarksOf(seat));
    if (handEnd_ == hand_end::playOn) return std::nullopt;
    // The announcement also starts the next hand, so the returned ending only reports what has
    // already happened.
    announceComputerHandEnd(handEnd_, seat);
    return endingOf(handEnd_);
}

}  // namespace rules
