// Settling a trick, the computer's lead after its trick, and the human's turn.
#include <QTimer>

#include "platform/pause.h"
#include "rules/card_model.h"
#include "rules/computer_beat.h"
#include "rules/computer_lead.h"
#include "rules/game_services.h"
#include "rules/hand_end.h"
#include "rules/plan_marks.h"
#include "rules/scoring.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/card_pictures.h"
#include "table/led_display.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/picture_panel.h"
#include "table/table_reset.h"
#include "table/table_services.h"
#include "table/trick_flow.h"

namespace table {

using lanvorn::CardPile;
using lanvorn::globals;
using lanvorn::GlobalState;
namespace seat = lanvorn::seat;

namespace {

// Copies the i-th unit and kind to the end of `to`, keeping the two lists parallel. `from` is left
// as it is; the callers clear it after the loop.
void appendPile(CardPile& from, CardPile& to, std::size_t i) {
    to.units.push_back(from.units[i]);
    to.kinds.push_back(from.kinds[i]);
}

// The place of the next card of a won pile: after the pile's last card, or the pile's start.
QPoint nextWonPlace(lanvorn::Seat who, const CardPile& won) {
    // If either end card has no control, the pile is treated as empty and the seat's start place
    // is used.
    const CardControl* first = won.empty() ? nullptr : toCardControl(won.units.front());
    const CardControl* last = won.empty() ? nullptr : toCardControl(won.units.back());
    if (first == nullptr || last == nullptr) {
        if (who == seat::north) return {kNorthWonLeft, kNorthWonTop};
        if (who == seat::west) return {kWestWonLeft, kWestWonTop};
        return {kEastWonLeft, kEastWonTop};
    }
    // North's won pile grows to the right at its first card's height; east's and west's grow
    // downwards at the first card's left. For example, with east's last card at y 100, the next
    // card goes to (first x, 110).
    if (who == seat::north) return {last->x() + kWonStep, first->y()};
    return {first->x(), last->y() + kWonStep};
}

void showHumanButtons(int humanLeads) {
    MainWindow* window = MainWindow::instance();
    if (window == nullptr) return;
    window->setHumanButtonsShown(true);
    // The pass button is enabled only when the human answers (humanLeads other than 1). Play stays
    // disabled until a card is selected.
    window->passButton()->setEnabled(humanLeads != 1);
    window->playButton()->setEnabled(false);
}

// East must lead and holds nothing: the lead the hint would make says so and starts the next hand.
void leadWithEmptyHand() {
    auto& g = globals();
    rules::playComputerLead(g.eastHandKinds(), g.hintPlanMarks, seat::hint);
}

bool eastLeadsEmptyHanded() {
    const auto& g = globals();
    // All three must hold: east has the lead, the deal has finished, and his hand pile is empty.
    return g.leaderSeat == seat::east && g.dealFinished == 1 && g.pile(lanvorn::eastHand).empty();
}

}  // namespace

int takeTrick(lanvorn::Seat who) {
    auto& g = globals();
    const int tableId = GlobalState::tablePileOf(who);
    const int wonId = GlobalState::wonPileOf(who);
    CardPile& table = g.pile(tableId);
    CardPile& won = g.pile(wonId);
    // An empty table returns at once, leaving computerBusy and the pile flags as they were.
    if (table.empty()) return 1;
    g.computerBusy = 1;
    // clearTable destroys the controls only of piles flagged 1. The won pile now owns these
    // controls and the table pile no longer does.
    g.pileFlags[static_cast<std::size_t>(wonId)] = 1;
    g.pileFlags[static_cast<std::size_t>(tableId)] = 0;
    if (who == seat::east) say(rules::pane::humanMessages, "您的牌是大牌！");
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The place is taken before the card joins the pile. The first card therefore goes to the
        // seat's start place, and each later card goes one kWonStep past the current last card.
        const QPoint place = nextWonPlace(who, won);
        appendPile(table, won, i);
        if (CardControl* card = toCardControl(table.units[i])) card->move(place);
        // The seat's LED shows the won count after each card. Pausing cardMoveDelay paces the
        // moves one by one.
        showLedNumber(who, static_cast<int>(won.size()));
        platform::pause(g.cardMoveDelay);
    }
    // The table is cleared only after the loop, so the indices stay valid while cards are copied.
    table.clear();
    g.computerBusy = 0;
    // East leads next; an empty hand is dealt with after his end test (testEastHandEnd).
    if (who == seat::east) showHumanButtons(1);
    return 1;
}

int moveToBeatenPile(lanvorn::Seat who) {
    auto& g = globals();
    const int tableId = GlobalState::tablePileOf(who);
    CardPile& table = g.pile(tableId);
    if (table.empty()) return 1;
    g.computerBusy = 1;
    MainWindow* window = MainWindow::instance();
    // A new beaten set turns the shown beaten cards back at once.
    if (window != nullptr) {
        QTimer* back = window->timer(QStringLiteral("退回查牌"));
        // Only a timer whose interval is not 0 is shortened to 1.
        if (timerInterval(back) != 0) setTimerInterval(back, 1);
    }
    g.pileFlags[lanvorn::beatenPile] = 1;
    g.pileFlags[static_cast<std::size_t>(tableId)] = 0;
    if (window != nullptr) {
        // The view button is enabled because the beaten pile now holds cards.
        if (auto* view = window->unit<PictureButton>(QStringLiteral("查看打牌"))) view->setEnabled(true);
    }
    if (who == seat::east) say(rules::pane::humanMessages, "噢，牌被打了。");
    CardPile& beaten = g.pile(lanvorn::beatenPile);
    const QRect cloth = window != nullptr ? window->tableCloth()->geometry() : QRect();
    // The row's top sits kBeatenAboveClothBottom above the cloth's bottom. A cloth at top 100 with
    // height 400 gives 444.
    const int top = cloth.top() + cloth.height() - kBeatenAboveClothBottom;
    for (std::size_t i = 0; i < table.size(); ++i) {
        appendPile(table, beaten, i);
        CardControl* card = toCardControl(table.units[i]);
        // A unit without a control still joins the beaten pile's lists but is not moved.
        if (card == nullptr) continue;
        card->repaint();
        card->setPicture(horizontalCardBack());
        card->repaint();
        // j counts this card, so the first beaten card lies at x 120 and the second at 126.
        // Raising each card stacks the row so the newest card is on top.
        const int j = static_cast<int>(beaten.size());
        card->setGeometry(kBeatenLeft + kBeatenStep * (j - 1), top, kBeatenWidth, kBeatenHeight);
        card->raise();
    }
    table.clear();
    g.computerBusy = 0;
    return 1;
}

void enableHumanTurn(int humanLeads) {
    showHumanButtons(humanLeads);
    if (humanLeads == 1 && eastLeadsEmptyHanded()) leadWithEmptyHand();
}

void testEastHandEnd() {
    auto& g = globals();
    // The hand number is noted before the end test, because the test may start the next hand.
    HandWatch hand;
    const rules::HandEnd end =
        rules::checkHandEnd(seat::east, g.eastWonKinds(), g.eastHandKinds(), g.hintPlanMarks);
    // A give-up that the human accepted has started the next hand already.
    if (hand.replaced()) return;
    if (end == rules::hand_end::won) {
        rules::services().playSoundEffect(rules::sound::handWon);
        if (g.learningMode != 1) {
            rules::services().showScoreBoard();
        } else {
            // In learning mode a message box replaces the score board.
            rules::services().messageBox("恭喜您，您赢了一局！", platform::kDefaultCaption,
                                         platform::MessageButtons::Ok, platform::MessageIcon::Information);
        }
        // The score board or message box may itself have started a hand. Starting another here
        // would skip one.
        if (hand.replaced()) return;
        rules::services().startNextGame();
        return;
    }
    if (end == rules::hand_end::playOn && eastLeadsEmptyHanded()) leadWithEmptyHand();
}

bool computerAnswers(lanvorn::Seat who, lanvorn::Seat answered) {
    auto& g = globals();
    // The set to beat is copied: the answer changes the piles while it is worked out.
    const std::vector<lanvorn::CardKind> set = g.pile(GlobalState::tablePileOf(answered)).kinds;
    // Only a result of 1 counts as a beat; any other result is narrated as a pass.
    const int beat = rules::playComputerBeat(g.pile(GlobalState::handPileOf(who)).kinds,
                                             rules::planMarksOf(who), set, who);
    if (beat == 1) return true;
    say(rules::pane::narration, g.seatName(who) + "不打");
    return false;
}

void computerLeads(lanvorn::Seat who) {
    globals().leaderSeat = who;
    playComputerTurn(who);
}

int playComputerTurn(lanvorn::Seat who) {
    auto& g = globals();
    const rules::HandEnd end =
        rules::checkHandEnd(who, g.pile(GlobalState::wonPileOf(who)).kinds,
                            g.pile(GlobalState::handPileOf(who)).kinds, rules::planMarksOf(who));
    // Any end other than playOn is announced, and the seat does not lead.
    if (end != rules::hand_end::playOn) {
        rules::announceComputerHandEnd(end, who);
        return 0;
    }
    const rules::LeadResult lead =
        rules::playComputerLead(g.pile(GlobalState::handPileOf(who)).kinds, rules::planMarksOf(who), who);
    // An empty hand returns 0 without handleNoLead.
    if (lead == rules::LeadResult::HandEmpty) return 0;
    // A lead that put nothing on the table is no lead: the human never answers an empty table.
    const CardPile& led = g.pile(GlobalState::tablePileOf(who));
    if (lead == rules::LeadResult::NoLead || led.empty()) {
        rules::handleNoLead(who);
        return 0;
    }
    say(rules::pane::narration, rules::describePlay(led.kinds));
    // After north's lead, west answers it before the human does. After west's lead, the human
    // answers directly.
    if (who == seat::north) computerAnswers(seat::west, seat::north);
    rules::services().playSoundEffect(rules::sound::humanToPlay);
    // The argument 0 means the human answers, so the pass button is enabled.
    enableHumanTurn(0);
    return 1;
}

std::string cardKindName(lanvorn::CardKind kind) { return rules::kindName(kind); }

}  // namespace table
