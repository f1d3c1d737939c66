// The give-up of a hand without a main card and the banker's first lead.
#include "table/play_opening.h"

#include "platform/prompter.h"
#include "rules/card_model.h"
#include "rules/computer_lead.h"
#include "rules/game_services.h"
#include "rules/plan_marks.h"
#include "rules/scoring.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/card_pictures.h"
#include "table/table_reset.h"
#include "table/table_services.h"
#include "table/trick_flow.h"

namespace table {

using lanvorn::globals;
namespace seat = lanvorn::seat;
namespace pane = rules::pane;

namespace {

// Used along x for north and along y for west.
constexpr int kShownStep = 10;  // a giving-up hand's cards, face up

// Turns a computer seat's hand face up for all to see why it gives up: north 10 pixels apart
// to the right, west 10 pixels apart downwards.
void showGivingUpHand(lanvorn::Seat who) {
    auto& g = globals();
    const auto& hand = g.pile(lanvorn::GlobalState::handPileOf(who));
    // An empty hand, or a first card without a control, shows nothing; the rest of the row is laid
    // from that first card's place.
    const CardControl* first = hand.empty() ? nullptr : toCardControl(hand.units.front());
    if (first == nullptr) return;
    const QPoint start = first->pos();
    for (std::size_t i = 0; i < hand.size(); ++i) {
        CardControl* card = toCardControl(hand.units[i]);
        if (card == nullptr) continue;
        const int step = kShownStep * static_cast<int>(i);
        // North's cards take the sideways pictures and move right; west's take the upright ones
        // and move down, as in its table pile.
        if (who == seat::north) {
            card->setPicture(horizontalCardPicture(hand.kinds[i] + 1));
            card->move(start.x() + step, card->y());
        } else {
            card->setPicture(verticalCardPicture(hand.kinds[i] + 1));
            card->move(card->x(), start.y() + step);
        }
        card->raise();
    }
}

// In learning mode 1 the hand is not laid out. The message box waits for the player before the
// hand is marked not counted and the next game starts; returning false lets applyGiveUpRule pass
// the result straight on.
bool computerGivesUp(lanvorn::Seat who, const std::string& text) {
    auto& g = globals();
    if (g.learningMode != 1) showGivingUpHand(who);
    rules::services().messageBox(text, "炒牌提示！", platform::MessageButtons::Ok,
                                 platform::MessageIcon::Information);
    g.handNotCounted = 1;
    rules::services().startNextGame();
    return false;
}

}  // namespace

// Does nothing unless the rule is 1. East is asked first; answering No clears handNotCounted and
// the check goes on. North is checked before west, and the first computer seat lacking a main card
// ends the hand, so west is never checked after north gives up.
bool applyGiveUpRule() {
    auto& g = globals();
    if (g.ruleGiveUpWithoutMainCard == 1) {
        if (rules::lacksMainCard(g.eastHandKinds(), g.eastHistogram) == 1) {
            const auto answer = rules::services().messageBox(
                "您的打牌中无正门（天、地、人、和牌），\r\n您是否想放弃本局（炒牌）？", "炒牌提示！",
                platform::MessageButtons::YesNo, platform::MessageIcon::Information);
            if (answer == platform::MessageAnswer::Yes) {
                g.handNotCounted = 1;
                rules::services().startNextGame();
                return false;
            }
            g.handNotCounted = 0;
        }
        if (rules::lacksMainCard(g.northHandKinds(), g.northHistogram) == 1) {
            return computerGivesUp(seat::north, g.northName + "打牌中无正门（天、地、人、和牌），\r\n" +
                                                    g.northName + "炒牌，重新开始本局！");
        }
        if (rules::lacksMainCard(g.westHandKinds(), g.westHistogram) == 1) {
            return computerGivesUp(seat::west, g.westName + "打牌中无天、地、人、和牌，\r\n" + g.westName +
                                                   "炒牌，重新开始本局！");
        }
    }
    g.handNotCounted = 0;
    return true;
}

void leadFirstTrick() {
    auto& g = globals();
    const lanvorn::Seat banker = g.bankerSeat;
    // An east banker only hears the sound and gets his turn with argument 1; a banker that is not
    // east, north or west leads nothing.
    if (banker == seat::east) {
        rules::services().playSoundEffect(rules::sound::humanToPlay);
        enableHumanTurn(1);
        return;
    }
    if (banker != seat::north && banker != seat::west) return;
    HandWatch hand;
    auto& handKinds = g.pile(lanvorn::GlobalState::handPileOf(banker)).kinds;
    const rules::LeadResult lead = rules::playComputerLead(handKinds, rules::planMarksOf(banker), banker);
    // When hand.replaced() reports true after the lead, the function stops without reading the
    // table or touching the turn.
    if (hand.replaced()) return;
    const auto& led = g.pile(lanvorn::GlobalState::tablePileOf(banker)).kinds;
    // A lead that put nothing on the table is no lead: the human never answers an empty table.
    if (lead != rules::LeadResult::Led || led.empty()) {
        rules::handleNoLead(banker);
        return;
    }
    // The leader is recorded only for a lead that reached the table.
    say(pane::narration, rules::describePlay(led));
    g.leaderSeat = banker;
    // North's lead is answered by west before the human's turn; west's lead goes straight to the
    // human.
    if (banker == seat::north) computerAnswers(seat::west, seat::north);
    rules::services().playSoundEffect(rules::sound::humanToPlay);
    enableHumanTurn(0);
}

}  // namespace table
