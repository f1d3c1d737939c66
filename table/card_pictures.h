// The card pictures as the table shows them: picture i (1-based) of the upright or the sideways
// card group (faces 1..21, backs 22..26), decoded once at the size of a card and kept while its
// bytes stay the same.
#pragma once

#include <QPixmap>
#include <QSize>

namespace table {

// The sizes a card is shown at: upright (the template card 原始竖牌, east's and west's cards)
// and sideways (north's cards, the beaten pile). A group's picture is kept at most this large,
// times the screen's pixel ratio; a smaller one is kept as it is and stretched when drawn.
inline constexpr QSize kUprightCardSize(55, 180);
inline constexpr QSize kSidewaysCardSize(180, 54);

// Picture `index` of verticalCardImages / horizontalCardImages; a null picture outside the group
// or for damaged data.
QPixmap verticalCardPicture(int index);
QPixmap horizontalCardPicture(int index);

// The current card back (cardBackId) upright and sideways.
QPixmap verticalCardBack();
QPixmap horizontalCardBack();

}  // namespace table
