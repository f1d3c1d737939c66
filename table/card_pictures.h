// The card pictures as the table shows them: picture i (1-based) of the upright or the sideways
// card group (faces 1..21, backs 22..26), decoded once and kept while its bytes stay the same.
#pragma once

#include <QPixmap>

namespace table {

// Picture `index` of verticalCardImages / horizontalCardImages; a null picture outside the group.
QPixmap verticalCardPicture(int index);
QPixmap horizontalCardPicture(int index);

// The current card back (cardBackId) upright and sideways.
QPixmap verticalCardBack();
QPixmap horizontalCardBack();

}  // namespace table
