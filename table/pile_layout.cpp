// Laying a pile in a row.
#include "table/pile_layout.h"

#include "state/global_state.h"
#include "table/card_control.h"

namespace table {

// Stops at the shorter of units and kinds. A card without a control is skipped but keeps its slot:
// with step 12, card 3 stands 36 pixels from the first even when card 2 was skipped. An empty
// pile, or a first card without a control, moves nothing.
void layPileInRow(int pile, RowAxis axis, int step, const std::function<QPixmap(int kind)>& picture) {
    const lanvorn::CardPile& cards = lanvorn::globals().pile(pile);
    if (cards.units.empty()) return;
    const CardControl* first = toCardControl(cards.units.front());
    if (first == nullptr) return;
    const QPoint start = first->pos();
    for (std::size_t i = 0; i < cards.units.size() && i < cards.kinds.size(); ++i) {
        CardControl* card = toCardControl(cards.units[i]);
        if (card == nullptr) continue;
        const int offset = step * static_cast<int>(i);
        card->move(axis == RowAxis::Across ? QPoint(start.x() + offset, card->y())
                                           : QPoint(card->x(), start.y() + offset));
        card->setPicture(picture(cards.kinds[i]));
        card->raise();
    }
}

}  // namespace table
