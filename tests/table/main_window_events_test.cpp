// The table window's own events: close, move, first activation, Esc and the right click.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "state/global_state.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/picture_panel.h"
#include "table/prompt_hooks.h"

namespace {

using table::MainWindow;

// Each test sets the hooks it needs and leaves none behind.
class MainWindowEvents : public ::testing::Test {
  protected:
    // Clears every hook after each test, so no lambda that captured a finished test's locals is
    // ever called again.
    void TearDown() override { MainWindow::events() = {}; }
};

// created runs once inside the constructor, after the status bar exists and after instance()
// points at the new window.
TEST_F(MainWindowEvents, CreatedRunsOnceWhileTheWindowIsBuilt) {
    int created = 0;
    bool unitsThere = false;
    MainWindow::events().created = [&](MainWindow& w) {
        ++created;
        unitsThere = w.statusBar1() != nullptr && MainWindow::instance() == &w;
    };
    MainWindow window;
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(unitsThere);
}

// mayClose is asked on each close attempt. false rejects the close and the window stays shown;
// true lets it close.
TEST_F(MainWindowEvents, MayCloseKeepsTheWindowOpenWhenItSaysNo) {
    bool answer = false;
    int asked = 0;
    MainWindow::events().mayClose = [&](MainWindow&) {
        ++asked;
        return answer;
    };
    MainWindow window;
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    answer = true;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(asked, 2);
}

// With no mayClose hook set, closing is allowed.
TEST_F(MainWindowEvents, ClosesWithoutAHook) {
    MainWindow window;
    window.show();
    EXPECT_TRUE(window.close());
}

// A move before show counts as placing and raises nothing. After show, each move raises moved
// once.
TEST_F(MainWindowEvents, MovedIsRaisedForMovesOfTheShownWindowOnly) {
    int moved = 0;
    MainWindow::events().moved = [&](MainWindow&) { ++moved; };
    MainWindow window;
    window.move(window.pos() + QPoint(5, 0));  // before it shows: placing, not moving
    window.show();
    EXPECT_EQ(moved, 0);
    window.move(window.pos() + QPoint(20, 10));
    EXPECT_EQ(moved, 1);
}

// firstActivation fires once, with the window already active. QTRY_COMPARE keeps the event loop
// running, because activation arrives through events.
TEST_F(MainWindowEvents, FirstActivationRunsOnceAfterTheWindowIsActive) {
    int activations = 0;
    MainWindow::events().firstActivation = [&](MainWindow& w) {
        ++activations;
        EXPECT_TRUE(w.isActiveWindow());
    };
    MainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE(activations, 1);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Lets any pending activation events arrive before checking that the hook did not run again.
    QTest::qWait(10);
    EXPECT_EQ(activations, 1);
}

// Esc on the window or on its client area neither closes the window nor asks mayClose.
TEST_F(MainWindowEvents, EscDoesNotCloseTheTable) {
    int asked = 0;
    MainWindow::events().mayClose = [&](MainWindow&) {
        ++asked;
        return true;
    };
    MainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(window.clientArea(), Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(asked, 0);
}

struct RightClickCase {
    const char* what;
    const char* unit;  // pressed on this unit, or on the client area itself when empty
    QPoint where;      // in the pressed widget
    bool popsUp;
    friend void PrintTo(const RightClickCase& c, std::ostream* os) { *os << c.what; }
};

class MainWindowRightClick : public ::testing::TestWithParam<RightClickCase> {};

// A right press pops up the game menu only on a point of the client area that no unit covers. The
// menu is hidden again before the release.
TEST_P(MainWindowRightClick, PopsUpTheGameMenuOnAFreePointOnly) {
    const RightClickCase& c = GetParam();
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* target = *c.unit ? window.unit(QString::fromUtf8(c.unit)) : window.clientArea();
    ASSERT_NE(target, nullptr);
    QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, c.where);
    EXPECT_EQ(window.gameMenu()->isVisible(), c.popsUp);
    window.gameMenu()->hide();
    QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, c.where);
}

// (30, 100) and (690, 300) lie on no unit. The other rows press the cloth, a name label, a
// portrait and the status bar.
const RightClickCase kRightClicks[] = {
    {"free corner of the client area", "", {30, 100}, true},
    {"free strip right of the cloth", "", {690, 300}, true},
    {"on the table cloth", "主窗口桌布", {300, 100}, false},
    {"on a name label", "东家提示标签", {50, 5}, false},
    {"on a portrait", "东家肖像", {10, 10}, false},
    {"on the status bar", "状态条1", {100, 10}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, MainWindowRightClick, ::testing::ValuesIn(kRightClicks));

// Sends a mouse event straight to target. The global position is derived from local, so code that
// works with global positions sees the real drag distance.
void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Dragging by the client area moves the window only after setMovableByClientArea(true), and only
// from a free point. The window then moves by the drag distance, here (40, 20).
TEST_F(MainWindowEvents, DragsByAFreePointOfTheClientAreaOnlyOnceAllowed) {
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* client = window.clientArea();
    auto drag = [&](QPoint from, QPoint by) {
        sendMouse(client, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        sendMouse(client, QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
        sendMouse(client, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    };
    const QPoint start = window.pos();
    drag({30, 100}, {40, 20});
    EXPECT_EQ(window.pos(), start);

    window.setMovableByClientArea(true);
    drag({30, 100}, {40, 20});
    EXPECT_EQ(window.pos(), start + QPoint(40, 20));
    drag({300, 200}, {40, 20});  // on the table cloth: a unit, not a free point
    EXPECT_EQ(window.pos(), start + QPoint(40, 20));
}

// setDown emits no clicked signal. Only a real mouse click emits it, exactly once.
TEST_F(MainWindowEvents, ButtonsRaiseClicksOnlyWhenTheUserPressesThem) {
    MainWindow window;
    window.show();
    table::PictureButton* play = window.playButton();
    QSignalSpy clicks(play, &QAbstractButton::clicked);
    play->setVisible(true);
    play->setEnabled(true);
    play->setDown(true);
    play->setDown(false);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(MainWindowEvents, TheTrayMenuHasF4WhileItShows) {
    MainWindow window;
    // 下次再玩 asks the exit prompt: answered 放弃, the game goes on.
    table::setExitPromptOpener([](MainWindow&) { lanvorn::globals().exitConfirmed = 0; });
    QMenu* tray = window.trayMenu();
    QSignalSpy trayExitChosen(window.menuItem(QStringLiteral("下次再玩")), &QAction::triggered);
    QSignalSpy exitChosen(window.menuItem(QStringLiteral("退出(&E.)")), &QAction::triggered);
    tray->popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tray));
    // F4 on the shown tray menu triggers its own 下次再玩 item, not the menu bar's 退出 item, although
    // both carry F4.
    QTest::keyClick(tray, Qt::Key_F4);
    EXPECT_EQ(trayExitChosen.count(), 1);
    EXPECT_EQ(exitChosen.count(), 0);
    tray->hide();
    // Clears the opener, so no later test inherits it.
    table::setExitPromptOpener({});
}

}  // namespace
