// The card pictures the table shows: picture i of each group, the current back, a group
// replaced by other pictures showing the new ones, pictures larger than a card kept at the
// card's size, and pictures that take long to decode: the table goes on without them, showing
// blank cards that take their pictures once they are done.
#include "table/card_pictures.h"

#include <QTest>

#include "deal_fixture.h"
#include "platform/hostile_pictures.h"
#include "table/dealing.h"
#include "table/shuffle.h"
#include "table/start_of_play.h"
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

// Pictures that take a decoder most of a second: 16-bit 2730 x 2730, all black.
const std::string& slowPicture() {
    static const std::string png = hostile::png(2730, 2730, 2, 16);
    return png;
}

// The blank card that stands in for a picture not decoded yet: a rounded card, its corners clear.
bool showsBlankCard(const QPixmap& picture) {
    const QImage image = picture.toImage();
    return !image.isNull() &&
           image.pixelColor(image.width() / 2, image.height() / 2) == QColor(250, 248, 240) &&
           image.pixelColor(0, 0).alpha() == 0;
}
bool showsBlack(const QPixmap& picture) { return picture.toImage().pixelColor(20, 20) == QColor(Qt::black); }

// The table as the player meets it: it waits for card pictures no longer than it does in play.
class SlowPicturesTest : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        table::setCardPictureWait(table::kCardPictureWaitMs);
        table::playOpening() = {[] { return true; }, [] {}};
    }
    void TearDown() override {
        table::playOpening() = {};
        table::setCardPictureWait(table::kWaitUntilDone);
        DealTest::TearDown();
    }
    // East, the banker, is dealt kinds 0, 3, 6, ... 18, 2, 5, ...
    void deal() {
        table::shuffleDeck(false);
        for (std::size_t i = 0; i < 84; ++i)
            globals().deckKinds()[i] = static_cast<lanvorn::CardKind>(i % 19);
        globals().bankerSeat = lanvorn::seat::east;
        table::dealAllCards();
    }
    // The cards of a pile, each with its kind.
    static std::vector<std::pair<table::CardControl*, int>> cardsOf(int pile) {
        std::vector<std::pair<table::CardControl*, int>> cards;
        for (std::size_t i = 0; i < globals().pile(pile).units.size(); ++i)
            cards.emplace_back(table::toCardControl(globals().pile(pile).units[i]),
                               globals().pile(pile).kinds[i]);
        return cards;
    }
};

TEST_F(SlowPicturesTest, TheDealGoesOnWithoutPicturesStillDecodingAndEachTakesItsBlankCardsPlace) {
    constexpr int kSlowKinds = 4;  // kinds 0..3
    for (int kind = 0; kind < kSlowKinds; ++kind)
        globals().verticalCardImages[static_cast<std::size_t>(kind)] = slowPicture();
    deal();

    // Right after the deal the slow kinds are not all done: those show blank cards, every other
    // card its own face.
    int blank = 0;
    for (const auto& [card, kind] : cardsOf(lanvorn::eastHand)) {
        if (kind >= kSlowKinds) {
            EXPECT_EQ(card->picture().toImage().pixelColor(0, 0).red(), kind);
        } else if (showsBlankCard(card->picture())) {
            ++blank;
        } else {
            EXPECT_TRUE(showsBlack(card->picture())) << kind;
        }
    }
    EXPECT_GT(blank, 0);

    // Once decoded, each takes its blank cards' place; the others stay as they were.
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            for (const auto& [card, kind] : cardsOf(lanvorn::eastHand))
                if (kind < kSlowKinds && !showsBlack(card->picture())) return false;
            return true;
        },
        60000));
    for (const auto& [card, kind] : cardsOf(lanvorn::eastHand)) {
        if (kind >= kSlowKinds) {
            EXPECT_EQ(card->picture().toImage().pixelColor(0, 0).red(), kind);
        }
    }
}

// The login's card back on the template card, and on the deck and the computer seats' hands made
// from it while the back was still decoding.
TEST_F(SlowPicturesTest, ACardBackStillDecodingReachesTheTemplateAndEveryCardMadeFromIt) {
    globals().verticalCardImages[22] = slowPicture();
    globals().horizontalCardImages[22] = slowPicture();
    table::setCardPictureWait(0);  // no wait at all: blank cards for certain
    table::applyCardBack(23);
    EXPECT_TRUE(showsBlankCard(window->cardTemplate()->picture()));
    deal();
    EXPECT_TRUE(showsBlankCard(cardsOf(lanvorn::northHand).front().first->picture()));

    const auto allBacksShown = [this] {
        if (!showsBlack(window->cardTemplate()->picture())) return false;
        for (int pile : {lanvorn::northHand, lanvorn::westHand})
            for (const auto& [card, kind] : cardsOf(pile))
                if (!showsBlack(card->picture())) return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(allBacksShown, 60000));
    EXPECT_EQ(cardsOf(lanvorn::northHand).front().first->picture().deviceIndependentSize().toSize(),
              table::kSidewaysCardSize);
}

}  // namespace
