// Executing plays: places, faces, z-order and the pause per card; then the hand closes up.
#include "table/play_execution.h"

#include <algorithm>
#include <functional>

#include "platform/pause.h"
#include "rules/card_model.h"
#include "rules/game_services.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/card_pictures.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/table_services.h"

namespace table {

using lanvorn::CardPile;
using lanvorn::globals;
using lanvorn::GlobalState;
namespace seat = lanvorn::seat;

namespace {

// Erases the unit and its kind together so the two vectors stay parallel; i must be below both
// sizes.
void removeAt(CardPile& pile, std::size_t i) {
    pile.units.erase(pile.units.begin() + static_cast<std::ptrdiff_t>(i));
    pile.kinds.erase(pile.kinds.begin() + static_cast<std::ptrdiff_t>(i));
}

bool contains(const CardPile& pile, lanvorn::CardUnitRef unit) {
    return std::find(pile.units.begin(), pile.units.end(), unit) != pile.units.end();
}

// The human plays his selection: the kinds are sorted high to low, the controls keep their
// order, so control i shows the i-th highest kind of the play.
void playEastSelection() {
    auto& g = globals();
    CardPile& hand = g.pile(lanvorn::eastHand);
    CardPile& table = g.pile(lanvorn::eastTable);
    // Marks the table pile as holding cards, the flag turnPileFaceDown checks before touching a
    // pile.
    g.pileFlags[lanvorn::eastTable] = 1;
    // Described from the kinds in the order they were selected, before the sort below.
    say(rules::pane::humanMessages, rules::describePlay(table.kinds));
    std::sort(table.kinds.begin(), table.kinds.end(), std::greater<>());
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A table card still in the hand leaves it here, so the hand shrinks by one each turn of
        // the loop.
        const auto at = std::find(hand.units.begin(), hand.units.end(), table.units[i]);
        if (at != hand.units.end()) removeAt(hand, static_cast<std::size_t>(at - hand.units.begin()));
        if (CardControl* card = toCardControl(table.units[i])) {
            // Card i goes down the east table column: i = 2 gives x 520, y 140 + 20 = 160.
            card->move(kEastTableLeft, kSideTableTop + kTableStep * static_cast<int>(i));
            card->repaint();
            card->setPicture(verticalCardPicture(table.kinds[i] + 1));
            card->repaint();
            card->raise();
        }
        // One pause per table card, even one without a control.
        platform::pause(g.cardMoveDelay);
    }
    // The hand closes up only once every played card has left it; the count shown next is the hand
    // after the play.
    relayoutHand(seat::east);
    say(rules::pane::cardsLeft, std::to_string(hand.size()));
    if (MainWindow* window = MainWindow::instance()) window->setHumanButtonsShown(false);
}

// A computer seat plays count cards of kind, each found in the hand before the table grows.
void playComputerCards(lanvorn::CardKind kind, int count, lanvorn::Seat who) {
    auto& g = globals();
    CardPile& hand = g.pile(GlobalState::handPileOf(who));
    CardPile& table = g.pile(GlobalState::tablePileOf(who));
    g.pileFlags[static_cast<std::size_t>(GlobalState::tablePileOf(who))] = 1;
    for (int c = 0; c < count; ++c) {
        // Takes the first card of the kind still in the hand; asked for 3 when 2 remain, it plays
        // 2 and stops.
        const auto at = std::find(hand.kinds.begin(), hand.kinds.end(), kind);
        if (at == hand.kinds.end()) break;
        const auto i = static_cast<std::size_t>(at - hand.kinds.begin());
        // The table size before the push is the new card's slot: north's second card (m = 1)
        // stands at x 200, y 120; west's at x 120, y 150.
        const int m = static_cast<int>(table.size());
        table.units.push_back(hand.units[i]);
        table.kinds.push_back(hand.kinds[i]);
        removeAt(hand, i);
        if (CardControl* card = toCardControl(table.units.back())) {
            card->repaint();
            // North's table runs across with sideways pictures, west's runs down with upright
            // ones.
            card->setPicture(who == seat::north ? horizontalCardPicture(kind + 1)
                                                : verticalCardPicture(kind + 1));
            card->repaint();
            if (who == seat::north)
                card->move(kNorthTableLeft + kTableStep * m, kNorthTableTop);
            else
                card->move(kWestTableLeft, kSideTableTop + kTableStep * m);
            card->raise();
        }
        platform::pause(g.cardMoveDelay);
    }
    relayoutHand(who);
}

// The hint selects count cards of kind for the human; they stay in his hand. A card already
// selected is not taken twice.
void selectHintCards(lanvorn::CardKind kind, int count) {
    auto& g = globals();
    const CardPile& hand = g.pile(lanvorn::eastHand);
    CardPile& selection = g.pile(lanvorn::eastTable);
    g.pileFlags[lanvorn::eastTable] = 1;
    for (int c = 0; c < count; ++c) {
        // hand.size() stands for "no card found".
        std::size_t pick = hand.size();
        for (std::size_t i = 0; i < hand.size(); ++i) {
            // Cards already selected are passed over, so two hints for kind 5 in a hand [5, 5, 7]
            // select index 0, then index 1.
            if (hand.kinds[i] == kind && !contains(selection, hand.units[i])) {
                pick = i;
                break;
            }
        }
        if (pick == hand.size()) break;
        selection.units.push_back(hand.units[pick]);
        selection.kinds.push_back(hand.kinds[pick]);
        if (CardControl* card = toCardControl(hand.units[pick])) {
            card->setChecked(true);
            // relayoutHand below moves east's cards only vertically, so this 24-pixel shift to the
            // left stays.
            card->move(card->x() - kSelectionShift, card->y());
        }
        platform::pause(g.cardMoveDelay);
    }
    // Counts cards selected earlier too, so the play button is enabled even if this call found
    // nothing new.
    if (!selection.empty()) {
        if (MainWindow* window = MainWindow::instance()) window->playButton()->setEnabled(true);
    }
    relayoutHand(seat::east);
}

}  // namespace

// East ignores kind and count; other seats do nothing for a count of zero or less, and seats other
// than north, west and the hint do nothing.
void executePlay(lanvorn::CardKind kind, int count, lanvorn::Seat who) {
    if (who == seat::east) {
        playEastSelection();
        return;
    }
    if (count <= 0) return;
    if (who == seat::north || who == seat::west) {
        playComputerCards(kind, count, who);
    } else if (who == seat::hint) {
        selectHintCards(kind, count);
    }
}

void relayoutHand(lanvorn::Seat who) {
    // Relies on east, north and west being numbered consecutively; the hint seat and any other
    // value are ignored.
    if (who < seat::east || who > seat::west) return;
    const auto& units = globals().pile(GlobalState::handPileOf(who)).units;
    const int n = static_cast<int>(units.size());
    for (int i = 0; i < n; ++i) {
        CardControl* card = toCardControl(units[static_cast<std::size_t>(i)]);
        if (card == nullptr) continue;
        switch (who) {
            case seat::east:  // changes at 15 cards
                // Example: 14 cards run from y 60 to 60 + 15 x 13 = 255; 15 cards pack tighter,
                // from y 10 to 10 + 13 x 14 = 192.
                card->move(card->x(), n < 15 ? 60 + 15 * i : 10 + 13 * i);
                break;
            case seat::north:  // at 16
                // 15 cards start at x 180, 16 or more at x 165, each 8 pixels apart.
                card->move(n <= 15 ? 180 + 8 * i : 165 + 8 * i, card->y());
                break;
            default:  // west, at 13
                // 12 cards start at y 80, 13 or more at y 20, each 8 pixels apart.
                card->move(card->x(), n < 13 ? 80 + 8 * i : 20 + 8 * i);
                break;
        }
    }
}

}  // namespace table
