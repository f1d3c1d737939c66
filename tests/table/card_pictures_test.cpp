// The card pictures the table shows: picture i of each group, the current back, and a group
// replaced by other pictures showing the new ones.
#include "table/card_pictures.h"

#include "deal_fixture.h"

namespace {

using deal_test::DealTest;
using lanvorn::globals;

QColor colourOf(const QPixmap& picture) { return picture.toImage().pixelColor(0, 0); }

TEST_F(DealTest, CardPicturesAreThePicturesOfTheGroupsCountedFromOne) {
    // The fixture's picture i (0-based) is coloured (i, 10, 200) upright and (i, 20, 100) sideways.
    EXPECT_EQ(colourOf(table::verticalCardPicture(1)), QColor(0, 10, 200));
    EXPECT_EQ(colourOf(table::verticalCardPicture(21)), QColor(20, 10, 200));
    EXPECT_EQ(colourOf(table::horizontalCardPicture(26)), QColor(25, 20, 100));
    EXPECT_EQ(colourOf(table::verticalCardBack()), QColor(22, 10, 200));  // card back 23
    globals().cardBackId = 25;
    EXPECT_EQ(colourOf(table::horizontalCardBack()), QColor(24, 20, 100));
    EXPECT_TRUE(table::verticalCardPicture(0).isNull());
    EXPECT_TRUE(table::verticalCardPicture(27).isNull());
}

TEST_F(DealTest, CardPicturesFollowAGroupThatWasLoadedAgain) {
    EXPECT_EQ(colourOf(table::verticalCardPicture(3)), QColor(2, 10, 200));
    globals().verticalCardImages[2] = startup_test::pngOfColour(QColor(9, 9, 9));
    EXPECT_EQ(colourOf(table::verticalCardPicture(3)), QColor(9, 9, 9));
    globals().verticalCardImages.resize(2);
    EXPECT_TRUE(table::verticalCardPicture(3).isNull());
}

}  // namespace
