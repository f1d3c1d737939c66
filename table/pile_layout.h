// Lays the cards of one pile in a row from its first card, as the learning mode and the
// beaten-pile viewer show and hide them: card i at the first card's place + step x i along one
// axis, showing the picture given for its kind, and brought to the top so the row overlaps
// from the left (or the top).
#pragma once

#include <QPixmap>
#include <functional>

namespace table {

enum class RowAxis { Across, Down };

// picture(kind) gives the picture to show; the pile's other coordinate and the sizes stay.
void layPileInRow(int pile, RowAxis axis, int step, const std::function<QPixmap(int kind)>& picture);

}  // namespace table
