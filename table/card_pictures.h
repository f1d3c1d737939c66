// The card pictures as the table shows them: picture i (1-based) of the upright or the sideways
// card group (faces 1..21, backs 22..26), decoded once at the size of a card and kept while its
// bytes stay the same. The groups are decoded off the table's thread: a picture that is not done
// when the table asks for it shows as a blank card until it is, and then takes the blank card's
// place on every card control and picture label that shows it.
#pragma once

#include <QPixmap>
#include <QSize>

namespace table {

// The sizes a card is shown at: upright (the template card 原始竖牌, east's and west's cards)
// and sideways (north's cards, the beaten pile). A group's picture is kept at most this large,
// times the screen's pixel ratio; a smaller one is kept as it is and stretched when drawn.
inline constexpr QSize kUprightCardSize(55, 180);
inline constexpr QSize kSidewaysCardSize(180, 54);

// The longest the table's thread waits for card pictures before it next handles input. Tests
// that look at the pictures right after a step wait until each is done (kWaitUntilDone).
inline constexpr int kCardPictureWaitMs = 250;
inline constexpr int kWaitUntilDone = -1;
void setCardPictureWait(int milliseconds);

// Starts decoding both groups (verticalCardImages, horizontalCardImages) on worker threads, the
// current card back first, then the faces, then the other backs. The start-up calls it when it
// has read the groups; a group changed later is queued again when a picture of it is asked for.
void prepareCardPictures();

// Picture `index` of verticalCardImages / horizontalCardImages; a null picture outside the group
// or for damaged data.
QPixmap verticalCardPicture(int index);
QPixmap horizontalCardPicture(int index);

// The current card back (cardBackId) upright and sideways.
QPixmap verticalCardBack();
QPixmap horizontalCardBack();

}  // namespace table
