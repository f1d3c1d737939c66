// Arranging the hands: kinds 19 and 20 to the won piles face up, the rest closed up, faces for
// east (and for the computer seats in learning mode), the LED pairs and the cards left; after
// the deal at once and after the animated one; a bad deal starts the next hand.
#include "table/arrange_hands.h"

#include <algorithm>
#include <ostream>

#include "deal_fixture.h"
#include "table/dealing.h"
#include "table/led_display.h"
#include "table/shuffle.h"
#include "table/start_of_play.h"
#include "table/status_bar.h"
#include "table/table_reset.h"

namespace {

using deal_test::DealTest;
using lanvorn::CardKind;
using lanvorn::globals;
using Kinds = std::vector<CardKind>;

// 28 kinds: the given ones, then ordinary kinds (0..15, no 19 or 20).
Kinds hand(Kinds first) {
    // The filler cycles 0 to 15 until there are 28 cards, so hand({5, 20}) gives 5, 20, then 0 to
    // 15, then 0 to 9.
    for (int k = 0; first.size() < 28; ++k) first.push_back(static_cast<CardKind>(k % 16));
    return first;
}

// Lays chosen kinds on the three hands at their dealt positions, then lets arrangeHands work on
// them.
class ArrangeTest : public DealTest {
  protected:
    // Lays the three hands where the deal at once (or the animated deal) leaves them.
    void deal(const Kinds& east, const Kinds& north, const Kinds& west, bool animated = false) {
        lay(lanvorn::eastHand, east);
        lay(lanvorn::northHand, north);
        lay(lanvorn::westHand, west);
        // East's cards are stacked down x 655, 13 apart from y 0 after the deal at once, or 10
        // apart from y 20 after the animated deal. North's run along y 5, 8 apart from x 165.
        // West's run down x 5, 8 apart from y 20.
        for (std::size_t n = 1; n <= 28; ++n) {
            const int i = static_cast<int>(n) - 1;
            card(lanvorn::eastHand, n)->move(655, animated ? 20 + 10 * i : 13 * i);
            card(lanvorn::northHand, n)->setGeometry(165 + 8 * i, 5, 180, 54);
            card(lanvorn::westHand, n)->move(5, 20 + 8 * i);
        }
    }
    // The top-left pixel of a card's picture tells which face or back is shown; the tests compare
    // its red channel with the kind.
    QColor colour(int pile, std::size_t n) const {
        return card(pile, n)->picture().toImage().pixelColor(0, 0);
    }
};

// Of 5, 20, 9, 19, 20, 20 plus filler, the won pile takes 20, 20, 20, 19 (twenties first) face up,
// stacked down x 575 from y 65 in steps of 9. The 24 cards left close up to y = 13*(n+3) - 52 =
// 13*(n-1), so card 24 lands at y 299. The east LED shows 4 and status pane 5 shows the 24 cards
// left.
TEST_F(ArrangeTest, EastLaysThreeTwentiesAndANineteenAsideAndMovesTheRestUp) {
    deal(hand({5, 20, 9, 19, 20, 20}), hand({}), hand({}));
    ASSERT_EQ(table::arrangeHands(), 1);
    const auto& won = globals().pile(lanvorn::eastWon);
    ASSERT_EQ(won.kinds, (Kinds{20, 20, 20, 19}));
    EXPECT_EQ(globals().pileFlags[lanvorn::eastWon], 1);
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(card(lanvorn::eastWon, i)->pos(), QPoint(575, 65 + 9 * static_cast<int>(i - 1))) << i;
        EXPECT_EQ(colour(lanvorn::eastWon, i).red(), won.kinds[i - 1]);  // face up
    }
    const auto& east = globals().pile(lanvorn::eastHand);
    ASSERT_EQ(east.size(), 24u);
    for (std::size_t n = 1; n <= 24; ++n) {
        EXPECT_EQ(card(lanvorn::eastHand, n)->pos(), QPoint(655, 13 * static_cast<int>(n + 3) - 52)) << n;
        EXPECT_EQ(colour(lanvorn::eastHand, n).red(), east.kinds[n - 1]);
    }
    EXPECT_EQ(card(lanvorn::eastHand, 1)->y(), 0);
    EXPECT_EQ(table::ledNumber(table::eastLedPair), 4);
    EXPECT_EQ(window->statusBar1()->paneText(5), QStringLiteral("24"));
    // North holds none, though east did: its hand stays as dealt (each seat counts its own).
    EXPECT_EQ(globals().pile(lanvorn::northHand).size(), 28u);
    for (std::size_t n = 1; n <= 28; ++n)
        EXPECT_EQ(card(lanvorn::northHand, n)->geometry(),
                  QRect(165 + 8 * static_cast<int>(n - 1), 5, 180, 54));
    EXPECT_EQ(table::ledNumber(table::northLedPair), 0);
    EXPECT_EQ(table::ledNumber(table::westLedPair), 0);
}

// After the animated deal, east closes up by 13 for each card laid aside, counted from the
// animated slots.
TEST_F(ArrangeTest, EastAfterTheAnimatedDealMovesUpFromItsOwnPlaces) {
    deal(hand({19, 20}), hand({}), hand({}), true);
    ASSERT_EQ(table::arrangeHands(), 1);
    EXPECT_EQ(card(lanvorn::eastWon, 1)->pos(), QPoint(575, 65));
    EXPECT_EQ(card(lanvorn::eastWon, 2)->pos(), QPoint(575, 74));
    // Card 3 was dealt to top 40; up by 26.
    EXPECT_EQ(card(lanvorn::eastHand, 1)->pos(), QPoint(655, 14));
    // Card 28 was dealt to y 20 + 270 = 290 and now, as card 26, sits 26 higher at 264.
    EXPECT_EQ(card(lanvorn::eastHand, 26)->pos(), QPoint(655, 20 + 270 - 26));
}

// A learning-mode flag and whether north's faces should show.
struct LearningCase {
    lanvorn::Flag learning;
    bool faceUp;
};

class NorthWithoutUnnamed : public ArrangeTest, public ::testing::WithParamInterface<LearningCase> {};

// North holds no 19 or 20, because the filler only uses 0 to 15. Its cards carry the back picture
// before arranging. They must keep their geometry and show faces only when learning mode is on,
// and the north LED and won pile stay empty.
TEST_P(NorthWithoutUnnamed, KeepsItsPlacesAndShowsFacesOnlyInLearningMode) {
    globals().learningMode = GetParam().learning;
    deal(hand({}), hand({}), hand({}));
    table::applyCardBack(23);
    for (std::size_t n = 1; n <= 28; ++n)
        card(lanvorn::northHand, n)->setPicture(table::horizontalCardBack());
    ASSERT_EQ(table::arrangeHands(), 1);
    const auto& north = globals().pile(lanvorn::northHand);
    ASSERT_EQ(north.size(), 28u);
    for (std::size_t n = 1; n <= 28; ++n) {
        EXPECT_EQ(card(lanvorn::northHand, n)->geometry(),
                  QRect(165 + 8 * static_cast<int>(n - 1), 5, 180, 54));
        // A face reads (kind, 20, 100); the back reads (22, 20, 100).
        const QColor expected = GetParam().faceUp ? QColor(north.kinds[n - 1], 20, 100) : QColor(22, 20, 100);
        EXPECT_EQ(colour(lanvorn::northHand, n), expected) << n;
    }
    EXPECT_EQ(table::ledNumber(table::northLedPair), 0);
    EXPECT_TRUE(globals().northWonKinds().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, NorthWithoutUnnamed,
                         ::testing::Values(LearningCase{0, false}, LearningCase{1, true}));

// From 3, 19, 19 plus filler, west lays 19, 19 face up down x 65 from y 65 in steps of 9. The
// remaining 26 close up to its 8-pixel spacing from y 20, and the west LED shows 2.
TEST_F(ArrangeTest, WestLaysTwoNineteensAsideFaceUpAndClosesUp) {
    deal(hand({}), hand({}), hand({3, 19, 19}));
    ASSERT_EQ(table::arrangeHands(), 1);
    EXPECT_EQ(globals().westWonKinds(), (Kinds{19, 19}));
    EXPECT_EQ(card(lanvorn::westWon, 1)->pos(), QPoint(65, 65));
    EXPECT_EQ(card(lanvorn::westWon, 2)->pos(), QPoint(65, 74));
    EXPECT_EQ(colour(lanvorn::westWon, 1), QColor(19, 10, 200));
    EXPECT_EQ(globals().pileFlags[lanvorn::westWon], 1);
    ASSERT_EQ(globals().pile(lanvorn::westHand).size(), 26u);
    for (std::size_t n = 1; n <= 26; ++n)
        EXPECT_EQ(card(lanvorn::westHand, n)->pos(), QPoint(5, 20 + 8 * static_cast<int>(n - 1))) << n;
    EXPECT_EQ(table::ledNumber(table::westLedPair), 2);
}

// From 20, 4, 19, 20 plus filler, north lays 20, 20, 19 across y 65 from x 180 in steps of 9. The
// 25 left close up to the 8-pixel spacing from x 165 and still show the back; the north LED shows
// 3.
TEST_F(ArrangeTest, NorthLaysItsUnnamedKindsAsideAndClosesUpFaceDown) {
    deal(hand({}), hand({20, 4, 19, 20}), hand({}));
    table::applyCardBack(23);
    for (std::size_t n = 1; n <= 28; ++n)
        card(lanvorn::northHand, n)->setPicture(table::horizontalCardBack());
    ASSERT_EQ(table::arrangeHands(), 1);
    EXPECT_EQ(globals().northWonKinds(), (Kinds{20, 20, 19}));
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(card(lanvorn::northWon, i)->pos(), QPoint(180 + 9 * static_cast<int>(i - 1), 65));
        EXPECT_EQ(colour(lanvorn::northWon, i).green(), 20);
    }
    for (std::size_t n = 1; n <= 25; ++n) {
        EXPECT_EQ(card(lanvorn::northHand, n)->pos(), QPoint(165 + 8 * static_cast<int>(n - 1), 5));
        EXPECT_EQ(colour(lanvorn::northHand, n), QColor(22, 20, 100));
    }
    EXPECT_EQ(table::ledNumber(table::northLedPair), 3);
}

// West is cut to 27 cards, with kind and unit removed together. arrangeHands returns 0, marks the
// hand as not counted, asks once for the next game, and moves or lays aside nothing.
TEST_F(ArrangeTest, AHandOfAnotherSizeStartsTheNextHandWithoutCountingThisOne) {
    deal(hand({}), hand({}), hand({}));
    globals().westHandKinds().pop_back();
    globals().westHandUnits().pop_back();
    const QPoint before = card(lanvorn::eastHand, 1)->pos();
    EXPECT_EQ(table::arrangeHands(), 0);
    EXPECT_EQ(globals().handNotCounted, 1);
    EXPECT_EQ(services.callsOf(rules::ServiceCall::Kind::startNextGame).size(), 1u);
    EXPECT_EQ(card(lanvorn::eastHand, 1)->pos(), before);
    EXPECT_TRUE(globals().eastWonKinds().empty());
}

// Five real shuffles and deals from seed 11, with the banker rotating through seats 1 to 3. Across
// the six hand and won piles all 84 cards must be present, each pile sorted high to low with one
// unit per kind, and no hand may keep a 19 or 20.
TEST_F(ArrangeTest, ShuffledHandsKeepAll84CardsAndSortHighToLow) {
    platform::RandomGuard<platform::SeededRandom> random(11);
    // The opening is replaced by stub callables for the loop and restored to empty at the end.
    table::playOpening() = {[] { return true; }, [] {}};
    for (int round = 0; round < 5; ++round) {
        table::clearTable();
        table::shuffleDeck(false);
        globals().bankerSeat = static_cast<lanvorn::Seat>(round % 3 + 1);
        table::dealAllCards();
        std::size_t cards = 0;
        for (int pile : {lanvorn::eastHand, lanvorn::northHand, lanvorn::westHand, lanvorn::eastWon,
                         lanvorn::northWon, lanvorn::westWon}) {
            const auto& kinds = globals().pile(pile).kinds;
            cards += kinds.size();
            EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end(), std::greater<>())) << pile;
            EXPECT_EQ(globals().pile(pile).units.size(), kinds.size());
        }
        EXPECT_EQ(cards, 84u);
        for (int pile : {lanvorn::eastHand, lanvorn::northHand, lanvorn::westHand})
            for (CardKind k : globals().pile(pile).kinds) EXPECT_LT(k, 19);
    }
    table::playOpening() = {};
}

}  // namespace
