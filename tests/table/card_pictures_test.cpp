// The card pictures the table shows: picture i of each group, the current back, a group
// replaced by other pictures showing the new ones, and pictures larger than a card kept at the
// card's size.
#include "table/card_pictures.h"

#include "deal_fixture.h"
#include "table/trick_flow.h"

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

// The size a picture is kept at on this screen.
QSize keptSize(const QPixmap& picture) { return picture.deviceIndependentSize().toSize(); }

// A group of pictures far larger than a card (camera photos) costs no more than one of the card's
// size: each is kept at the size the table shows it, stretched over it as the card draws it.
// A picture no larger than a card is kept as it is.
TEST_F(DealTest, PicturesLargerThanACardAreKeptAtTheCardsSize) {
    const QColor red(200, 30, 30);
    globals().verticalCardImages[0] = startup_test::pngOfColour(red, {560, 1800});
    globals().horizontalCardImages[0] = startup_test::pngOfColour(red, {1800, 560});
    globals().verticalCardImages[22] = startup_test::pngOfColour(red, {1000, 1000});
    globals().horizontalCardImages[22] = startup_test::pngOfColour(red, {1000, 1000});
    struct {
        QPixmap picture;
        QSize kept;
    } const cases[] = {
        {table::verticalCardPicture(1), table::kUprightCardSize},
        {table::horizontalCardPicture(1), table::kSidewaysCardSize},
        {table::verticalCardBack(), table::kUprightCardSize},  // back 23
        {table::horizontalCardBack(), table::kSidewaysCardSize},
        {table::verticalCardPicture(2), QSize(10, 16)},
        {table::horizontalCardPicture(2), QSize(16, 10)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keptSize(c.picture), c.kept);
    }
    EXPECT_EQ(colourOf(table::verticalCardPicture(1)), red);

    // The table's cards show them so: the template card (and every copy of it) after a new back.
    table::applyCardBack(23);
    EXPECT_EQ(keptSize(window->cardTemplate()->picture()), table::kUprightCardSize);
    EXPECT_EQ(colourOf(window->cardTemplate()->picture()), red);
}

TEST_F(DealTest, TheKeptCardSizesAreTheTablesCardSizes) {
    EXPECT_EQ(window->cardTemplate()->size(), table::kUprightCardSize);
    EXPECT_EQ(table::kSidewaysCardSize, QSize(table::kBeatenWidth, table::kBeatenHeight));
}

}  // namespace
