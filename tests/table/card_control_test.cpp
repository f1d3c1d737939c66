// Card controls: copies of the template card share its bindings; code that ticks a card raises
// no event; drawing survives a missing picture.
#include "table/card_control.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "table/main_window.h"

namespace {

using table::CardControl;
using table::MainWindow;

// Each test gets its own shown window whose template card the copies are made from. The last test
// shows that copyCardTemplate returns null when no window exists.
class CardCopies : public ::testing::Test {
  protected:
    void SetUp() override {
        window.show();
        // The ASSERT in SetUp stops the test before its body runs if the window never becomes
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    MainWindow window;
};

// The picture is set on the template before copying. An equal cacheKey shows the copy holds the
// same pixmap data, not just an equal-looking image.
TEST_F(CardCopies, ACopyTakesTheTemplatesPlaceSizePictureAndVisibility) {
    QPixmap back(55, 180);
    back.fill(Qt::darkGreen);
    window.cardTemplate()->setPicture(back);
    CardControl* card = table::copyCardTemplate();
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card, window.cardTemplate());
    EXPECT_EQ(card->parentWidget(), window.cardTemplate()->parentWidget());
    // A copy starts at the template's place and upright size, and stays hidden until the caller
    // shows it.
    EXPECT_EQ(card->geometry(), QRect(501, 148, 55, 180));
    EXPECT_TRUE(card->isHidden());
    EXPECT_EQ(card->picture().cacheKey(), back.cacheKey());
    // The template keeps its own name; a copy is a new unit.
    EXPECT_EQ(window.unit<CardControl>(QStringLiteral("原始竖牌")), window.cardTemplate());
}

// The spies sit on the template, not on the copies: a copy reports through the template's signals
// and passes itself as the first argument.
TEST_F(CardCopies, ClicksAndMovesOnACopyReachTheTemplatesHandlersWithTheCopyAsSource) {
    QSignalSpy clicked(window.cardTemplate(), &CardControl::cardClicked);
    QSignalSpy moved(window.cardTemplate(), &CardControl::cardMouseMoved);
    CardControl* first = table::copyCardTemplate();
    CardControl* second = table::copyCardTemplate();
    // The copy's own clicked signal records the tick state at the moment of the click.
    QSignalSpy flipped(second, &QAbstractButton::clicked);
    first->move(100, 148);
    first->show();
    second->move(300, 148);
    second->show();

    // QTest takes the point in the card's own coordinates, so (27, 170) falls inside its 55 x 180
    // area wherever the card was moved.
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(27, 170));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<CardControl*>(), second);
    // The tick flips before the handler runs (which puts it back here: the card is in no hand).
    ASSERT_EQ(flipped.count(), 1);
    // clicked carried true, so the card was ticked when it emitted. The handler then unticked it,
    // which is why isChecked reads false.
    EXPECT_TRUE(flipped.at(0).at(0).toBool());
    EXPECT_FALSE(second->isChecked());

    QTest::mouseMove(first, QPoint(10, 10));
    QTest::mouseMove(first, QPoint(12, 14));
    ASSERT_GE(moved.count(), 1);
    EXPECT_EQ(moved.last().at(0).value<CardControl*>(), first);
}

// Changing the tick from code, in both directions, leaves cardClicked silent.
TEST_F(CardCopies, TickingFromCodeRaisesNoClick) {
    QSignalSpy clicked(window.cardTemplate(), &CardControl::cardClicked);
    CardControl* card = table::copyCardTemplate();
    card->show();
    card->setChecked(true);
    card->setChecked(false);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(CardCopies, UnitRefsRoundTripAndDestroyRemovesTheCard) {
    CardControl* card = table::copyCardTemplate();
    card->show();
    lanvorn::CardUnitRef ref = table::toUnitRef(card);
    EXPECT_EQ(table::toCardControl(ref), card);
    // QPointer turns null when the card is deleted, so deletion can be observed without touching a
    // dangling pointer.
    QPointer<CardControl> watch(card);
    table::destroyCard(ref);
    // Right after destroyCard the card may be hidden but not yet deleted. Delivering the
    // DeferredDelete events below must finish the deletion.
    EXPECT_TRUE(watch.isNull() || watch->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    table::destroyCard(nullptr);  // ignored
}

TEST_F(CardCopies, ACardDrawsWithOrWithoutAPictureInEitherOrientation) {
    CardControl* card = table::copyCardTemplate();
    card->show();
    // The first grab comes before this test sets any picture, and it still draws at the full
    // upright size.
    EXPECT_EQ(card->grab().size(), QSize(55, 180));
    card->resize(180, 54);
    QPixmap face(180, 54);
    face.fill(Qt::white);
    card->setPicture(face);
    EXPECT_EQ(card->grab().size(), QSize(180, 54));
}

// Without the fixture no MainWindow is alive, so there is no template to copy.
TEST(CardTemplate, NoCopyWithoutAWindow) { EXPECT_EQ(table::copyCardTemplate(), nullptr); }

}  // namespace
