// Arranging the hands. Sorting rearranges the kinds only: card i of a hand keeps its place and
// control and shows (or stands for) the i-th kind of the sorted hand.
#include "table/arrange_hands.h"

#include <algorithm>
#include <functional>
#include <string>

#include "rules/game_services.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/card_pictures.h"
#include "table/led_display.h"
#include "table/presentation.h"

namespace table {

using lanvorn::CardKind;
using lanvorn::globals;

namespace {

constexpr std::size_t kHandSize = 28;

bool isUnnamed(CardKind kind) { return kind >= lanvorn::kNamedKindCount; }

// Moves the first m cards of a hand (kinds 19 and 20) to the seat's won pile.
void moveUnnamedToWonPile(int hand, int won, int m) {
    auto& g = globals();
    if (m == 0) return;
    auto& from = g.pile(hand);
    auto& to = g.pile(won);
    to.units.insert(to.units.end(), from.units.begin(), from.units.begin() + m);
    to.kinds.insert(to.kinds.end(), from.kinds.begin(), from.kinds.begin() + m);
    from.units.erase(from.units.begin(), from.units.begin() + m);
    from.kinds.erase(from.kinds.begin(), from.kinds.begin() + m);
    g.pileFlags[static_cast<std::size_t>(won)] = 1;
}

void arrangeEast() {
    auto& hand = globals().pile(lanvorn::eastHand);
    int m = 0;
    for (std::size_t i = 1; i <= hand.size(); ++i) {
        const CardKind kind = hand.kinds[i - 1];
        CardControl* card = toCardControl(hand.units[i - 1]);
        if (card == nullptr) {
            if (isUnnamed(kind)) m = static_cast<int>(i);
            continue;
        }
        card->setPicture(verticalCardPicture(kind + 1));
        card->repaint();
        card->raise();  // later cards lie above earlier ones
        if (isUnnamed(kind)) {
            m = static_cast<int>(i);
            card->move(card->x() - 80, 65 + 9 * static_cast<int>(i - 1));
        } else {
            card->move(card->x(), card->y() - 13 * m);
        }
    }
    moveUnnamedToWonPile(lanvorn::eastHand, lanvorn::eastWon, m);
    showLedNumber(eastLedPair, m);
    showStatusText(rules::pane::cardsLeft, std::to_string(hand.size()));
}

// North and west: their cards stay face down (face up in learning mode); only kinds 19 and 20
// turn up, on the won pile, and the rest close up behind them.
struct ComputerSeat {
    int hand;
    int won;
    int led;
    QPixmap (*face)(int index);
    QPoint (*wonPlace)(const CardControl& card, int i);
    QPoint (*closedPlace)(int i, int m);
    bool raiseClosedUp;
};

void arrangeComputerSeat(const ComputerSeat& seat) {
    const bool learning = globals().learningMode == 1;
    auto& hand = globals().pile(seat.hand);
    int m = 0;
    for (std::size_t i = 1; i <= hand.size(); ++i) {
        const CardKind kind = hand.kinds[i - 1];
        CardControl* card = toCardControl(hand.units[i - 1]);
        const int place = static_cast<int>(i);
        if (learning && card != nullptr) card->setPicture(seat.face(kind + 1));
        if (isUnnamed(kind)) {
            m = place;
            if (card != nullptr) {
                card->setPicture(seat.face(kind + 1));
                card->move(seat.wonPlace(*card, place));
                card->raise();
            }
        } else if (m == 0 && !learning) {
            break;  // nothing to take out and nothing to show: the hand stays as dealt
        } else if (card != nullptr) {
            if (seat.raiseClosedUp) card->raise();
            card->move(seat.closedPlace(place, m));
        }
    }
    moveUnnamedToWonPile(seat.hand, seat.won, m);
    showLedNumber(seat.led, m);
}

const ComputerSeat kNorth{
    lanvorn::northHand,
    lanvorn::northWon,
    northLedPair,
    horizontalCardPicture,
    [](const CardControl& card, int i) { return QPoint(180 + 9 * (i - 1), card.y() + 60); },
    [](int i, int m) { return QPoint(165 + 8 * (i - m - 1), 5); },
    false,
};
const ComputerSeat kWest{
    lanvorn::westHand,
    lanvorn::westWon,
    westLedPair,
    verticalCardPicture,
    [](const CardControl& card, int i) { return QPoint(card.x() + 60, 65 + 9 * (i - 1)); },
    [](int i, int m) { return QPoint(5, 20 + 8 * (i - m - 1)); },
    true,
};

}  // namespace

int arrangeHands() {
    auto& g = globals();
    for (auto* kinds : {&g.eastHandKinds(), &g.westHandKinds(), &g.northHandKinds()})
        std::sort(kinds->begin(), kinds->end(), std::greater<>());
    for (int hand : {lanvorn::eastHand, lanvorn::northHand, lanvorn::westHand}) {
        if (g.pile(hand).size() != kHandSize) {
            g.handNotCounted = 1;
            rules::services().startNextGame();
            return 0;
        }
    }
    arrangeEast();
    arrangeComputerSeat(kNorth);
    arrangeComputerSeat(kWest);
    return 1;
}

}  // namespace table
