// The shuffle notice: its window, where it opens, and what the table does to it through its hooks.
#include "players/notice_popup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QTest>

#include "state/global_state.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/prompt_hooks.h"
#include "table/startup.h"

namespace {

using lanvorn::globals;

class NoticePopupTest : public ::testing::Test {
  protected:
    // This builds a bare window without the startup fixture: globals are reset and every window
    // event hook is cleared before the one under test is set.
    void SetUp() override {
        lanvorn::resetGlobals();
        table::MainWindow::events() = {};
        // Without this hook, moving the table would leave the popup where it opened, and the last
        // test would fail.
        table::MainWindow::events().moved = [](table::MainWindow& w) { table::keepNoticePopupCentred(w); };
        // The table's open and lookup functions reach the popup only through these two hooks.
        table::setNoticePopupOpener(players::openNoticePopup);
        table::setNoticePopupLocator(players::noticePopup);
        window = std::make_unique<table::MainWindow>();
    }
    void TearDown() override {
        // Any popup left open is removed before the hooks are cleared and before its parent window
        // is destroyed.
        table::destroyNoticePopup();
        table::setNoticePopupOpener({});
        table::setNoticePopupLocator({});
        // Cleared so that the moved hook does not outlive this test's window.
        table::MainWindow::events() = {};
        window.reset();
    }
    QLabel* unit(const char* name) {
        return table::noticePopup()->findChild<QLabel*>(QString::fromUtf8(name));
    }

    std::unique_ptr<table::MainWindow> window;
};

TEST_F(NoticePopupTest, AFramelessToolWindowThatLeavesTheFocusAlone) {
    // A solid colour lets a single pixel prove that the east portrait was copied into the popup.
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(200, 20, 90));
    window->portrait(lanvorn::seat::east)->setPicture(QPixmap::fromImage(picture));

    QWidget* popup = table::openNoticePopup(*window);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(table::noticePopup(), popup);
    EXPECT_EQ(popup->objectName(), QStringLiteral("NoticePopup"));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->isWindow());
    EXPECT_EQ(popup->parentWidget(), window.get());
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    // With this attribute, showing the popup does not take focus from the table.
    EXPECT_TRUE(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(popup->size(), QSize(281, 64));
    EXPECT_EQ(popup->palette().color(QPalette::Window), QColor(236, 236, 236));
    auto* frame = popup->findChild<QFrame*>(QStringLiteral("外形框1"));
    ASSERT_NE(frame, nullptr);
    for (const char* name : {"图片框2", "提示标签", "图片框1"})
        EXPECT_EQ(unit(name)->parentWidget(), frame) << name;
    // Pixel (3, 3) lies inside the 32×32 picture, so it must carry the fill colour.
    EXPECT_EQ(unit("图片框2")->pixmap().toImage().pixelColor(3, 3), QColor(200, 20, 90));
    ASSERT_NE(unit("图片框1")->movie(), nullptr);
    EXPECT_EQ(unit("图片框1")->movie()->state(), QMovie::Running);
}

TEST_F(NoticePopupTest, TheTableWritesStopsAndDestroysIt) {
    table::openNoticePopup(*window);
    table::setNoticeText(QStringLiteral("电脑正在洗牌....."));
    EXPECT_EQ(unit("提示标签")->text(), QStringLiteral("电脑正在洗牌....."));
    // Stopping the animation leaves the popup open and its movie set.
    table::stopNoticeAnimation();
    EXPECT_EQ(unit("图片框1")->movie()->state(), QMovie::NotRunning);
    table::destroyNoticePopup();
    EXPECT_EQ(table::noticePopup(), nullptr);
    // Both lookups return null, so neither the table nor the players code can reach the deleted
    // widget.
    EXPECT_EQ(players::noticePopup(), nullptr);
    // Nothing to act on: no effect, no crash.
    table::setNoticeText(QStringLiteral("x"));
    table::stopNoticeAnimation();
    table::destroyNoticePopup();
}

TEST_F(NoticePopupTest, NeverTwoAtOnce) {
    // The QPointer nulls itself when its widget is deleted, which shows that a second open
    // replaces the first popup rather than stacking on it.
    QPointer<QWidget> first = table::openNoticePopup(*window);
    QWidget* second = table::openNoticePopup(*window);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(table::noticePopup(), second);
    EXPECT_EQ(window->findChildren<players::NoticePopup*>().size(), 1);
}

// The window is never shown or moved here, so the popup is centred on the screen's available area
// rather than on the window.
TEST_F(NoticePopupTest, BeforeTheTableMovesItOpensWhereANewWindowOpens) {
    QWidget* popup = table::openNoticePopup(*window);
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_EQ(popup->pos(), table::centredOver(screen, QSize(281, 64)));
    // The table opens centred there too, so the notice stands over it.
    EXPECT_TRUE(window->frameGeometry().contains(popup->geometry().center()));
}

TEST_F(NoticePopupTest, OnceTheTableHasMovedItOpensAndStaysCentredOverIt) {
    // The window has to be exposed before a move is delivered as a real move event.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->move(window->pos() + QPoint(37, 21));
    // Processing the move event sets mainWindowMoved and runs the moved hook.
    QCoreApplication::processEvents();
    ASSERT_EQ(globals().mainWindowMoved, 1);

    QWidget* popup = table::openNoticePopup(*window);
    EXPECT_EQ(popup->pos(), table::centredOver(window->frameGeometry(), popup->size()));
    // A second move made while the popup is open must carry the popup along through
    // keepNoticePopupCentred.
    window->move(window->pos() + QPoint(-15, 9));
    QCoreApplication::processEvents();
    EXPECT_EQ(popup->pos(), table::centredOver(window->frameGeometry(), popup->size()));
}

}  // namespace
