// The menu bar, the hidden tray menu and the timers of the table window.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <ostream>

#include "state/global_state.h"
#include "state/table_timings.h"
#include "table/main_window.h"
#include "table/prompt_hooks.h"

namespace {

using table::MainWindow;

// Captions as the menus show them, "-" for a separator, ">" before a submenu's own caption.
QStringList captions(QMenu* menu) {
    QStringList list;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator()) {
            list << QStringLiteral("-");
        } else if (item->menu() != nullptr) {
            // A submenu is listed as ">" followed by its own caption, which is also how the kMenus
            // rows find that submenu.
            list << QStringLiteral(">") + item->text();
        } else {
            list << item->text();
        }
    }
    return list;
}

struct MenuCase {
    const char* what;  // the menu's caption
    QStringList items;
    friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.what; }
};

// Each row names a menu by its caption and lists its items from top to bottom. The last row is the
// tray menu, which the menu bar never shows.
const MenuCase kMenus[] = {
    {"游戏(&G)", {"新游戏(&N.)", "登录...(&O.)", "-", "休息(&P.)", "-", "退出(&E.)"}},
    {"设置(&S)",
     {">背景换肤(&B.)", ">牌面图案(&I)", ">玩家肖像(&U)", "-", "外观设置...(&U.)", "游戏规则...(&O.)", "-",
      "背景音乐(&M.)", "空闲时音乐", "音效(&W.)"}},
    {"背景换肤(&B.)", {"淡淡清香(&1.)", "暖暖木纹(&2.)", "流行时尚(&3.)", "-", "自定义背景"}},
    {"牌面图案(&I)", {"Orvinda(&1.)", "古典文化(&2.)", "绿色知己(&3.)"}},
    {"玩家肖像(&U)", {"自家（东家）", "下家（北家）", "尾家（西家）"}},
    {"工具(&T)", {"修改密码...(&M.)", "查看积分(&N.)", "学习模式(&V)", "虚拟vu币(&D.)", "-", "多功能日历"}},
    {"帮助(&H)", {"游戏帮助", "联系作者", "-", "关于vu(&A.)"}},
    {"托盘菜单", {"下次再玩", "-", "接着玩"}},
};

class MainWindowMenu : public ::testing::TestWithParam<MenuCase> {
  protected:
    MainWindow window;
};

// menuItem finds an action by caption. For a menu caption it returns the action that holds the
// submenu.
TEST_P(MainWindowMenu, HoldsItsItemsInOrder) {
    const MenuCase& c = GetParam();
    QAction* menuAction = window.menuItem(QString::fromUtf8(c.what));
    ASSERT_NE(menuAction, nullptr);
    ASSERT_NE(menuAction->menu(), nullptr);
    EXPECT_EQ(captions(menuAction->menu()), c.items);
}

INSTANTIATE_TEST_SUITE_P(Template, MainWindowMenu, ::testing::ValuesIn(kMenus));

// The bar holds exactly these four menus. The tray menu exists but stays hidden, and gameMenu is
// the 游戏 menu.
TEST(MainWindowMenuBar, ShowsFourMenusAndNeverTheTrayMenu) {
    MainWindow window;
    QStringList titles;
    for (QAction* item : window.menuBar()->actions()) {
        titles << item->text();
    }
    EXPECT_EQ(titles, (QStringList{"游戏(&G)", "设置(&S)", "工具(&T)", "帮助(&H)"}));
    ASSERT_NE(window.trayMenu(), nullptr);
    EXPECT_FALSE(window.trayMenu()->isVisible());
    EXPECT_EQ(window.gameMenu()->title(), QStringLiteral("游戏(&G)"));
}

struct ItemCase {
    const char* what;  // caption
    const char* shortcut;
    bool tickable;
    friend void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.what; }
};

// An empty shortcut means none, since QKeySequence of "" is empty. 退出 and 下次再玩 both carry F4.
const ItemCase kItems[] = {
    {"新游戏(&N.)", "Ctrl+N", false},  {"登录...(&O.)", "Ctrl+O", false},  {"休息(&P.)", "F3", false},
    {"退出(&E.)", "F4", false},        {"背景换肤(&B.)", "Ctrl+B", false}, {"淡淡清香(&1.)", "", true},
    {"暖暖木纹(&2.)", "", true},       {"流行时尚(&3.)", "", true},        {"自定义背景", "", true},
    {"牌面图案(&I)", "Ctrl+I", false}, {"Orvinda(&1.)", "", true},         {"古典文化(&2.)", "", true},
    {"绿色知己(&3.)", "", true},       {"玩家肖像(&U)", "", false},        {"自家（东家）", "", false},
    {"下家（北家）", "", false},       {"尾家（西家）", "", false},        {"外观设置...(&U.)", "", false},
    {"游戏规则...(&O.)", "", false},   {"背景音乐(&M.)", "Ctrl+M", true},  {"空闲时音乐", "F5", true},
    {"音效(&W.)", "F6", true},         {"修改密码...(&M.)", "", false},    {"查看积分(&N.)", "Ctrl+J", false},
    {"学习模式(&V)", "Ctrl+V", false}, {"虚拟vu币(&D.)", "Ctrl+D", false}, {"多功能日历", "", false},
    {"游戏帮助", "F1", false},         {"联系作者", "Ctrl+E", false},      {"关于vu(&A.)", "F12", false},
    {"下次再玩", "F4", false},         {"接着玩", "Ctrl+R", false},
};

class MainWindowMenuItem : public ::testing::TestWithParam<ItemCase> {
  protected:
    MainWindow window;
};

// Every item starts unticked, enabled and visible, whether it is tickable or not.
TEST_P(MainWindowMenuItem, HasItsShortcutAndStartsUntickedAndEnabled) {
    const ItemCase& c = GetParam();
    QAction* item = window.menuItem(QString::fromUtf8(c.what));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromUtf8(c.shortcut)));
    EXPECT_EQ(item->isCheckable(), c.tickable);
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Template, MainWindowMenuItem, ::testing::ValuesIn(kItems));

TEST(MainWindowMenuItem, ChoosingATickableItemLeavesTheTickToItsHandler) {
    // No game.ini of an earlier test: the handler has nothing to store the switch in.
    lanvorn::resetGlobals();
    MainWindow window;
    QAction* music = window.menuItem(QStringLiteral("背景音乐(&M.)"));
    // The handler reads the tick as it was before the choice (not Qt's own flip) and turns it.
    music->trigger();
    // The tick is on after the first choice and off after the second, each set from the state
    // before that choice.
    EXPECT_TRUE(music->isChecked());
    music->trigger();
    EXPECT_FALSE(music->isChecked());
}

// With the table active, F4 triggers 退出 only, not the tray item that shares the key.
TEST(MainWindowMenuItem, F4ChoosesExitWhileTheTableShows) {
    MainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy exitChosen(window.menuItem(QStringLiteral("退出(&E.)")), &QAction::triggered);
    QSignalSpy trayExitChosen(window.menuItem(QStringLiteral("下次再玩")), &QAction::triggered);
    // The exit prompt answers 放弃, so the game goes on.
    table::setExitPromptOpener([](MainWindow&) { lanvorn::globals().exitConfirmed = 0; });
    QTest::keyClick(&window, Qt::Key_F4);
    // Cleared right after the key click, so no later test inherits the opener.
    table::setExitPromptOpener({});
    EXPECT_EQ(exitChosen.count(), 1);
    EXPECT_EQ(trayExitChosen.count(), 0);
}

TEST(MainWindowMenuItem, TheSubmenuShortcutsOpenTheirSubmenus) {
    for (const char* caption : {"背景换肤(&B.)", "牌面图案(&I)"}) {
        MainWindow window;
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QAction* item = window.menuItem(QString::fromUtf8(caption));
        QTest::keySequence(&window, item->shortcut());
        EXPECT_TRUE(item->menu()->isVisible()) << caption;
        item->menu()->hide();
    }
}

// The window owns exactly seven timers as direct children. Each is stopped, and timerInterval
// reports 0 for it.
TEST(MainWindowTimers, AllSevenExistAndAreStopped) {
    MainWindow window;
    for (const char* name : {"发牌", "发东家", "发北家", "发西家", "退回查牌", "展开时钟", "折回时钟"}) {
        QTimer* timer = window.timer(QString::fromUtf8(name));
        ASSERT_NE(timer, nullptr) << name;
        EXPECT_FALSE(timer->isActive()) << name;
        EXPECT_EQ(table::timerInterval(timer), 0) << name;
    }
    EXPECT_EQ(window.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly).size(), 7);
}

// setTimerInterval with a positive value starts the timer at that interval, while 0 stops it and
// timerInterval then reads 0.
TEST(MainWindowTimers, AnIntervalStartsATimerAndZeroStopsIt) {
    MainWindow window;
    QTimer* deal = window.timer(QStringLiteral("发牌"));
    table::setTimerInterval(deal, lanvorn::kDealTickMs);
    EXPECT_TRUE(deal->isActive());
    EXPECT_EQ(table::timerInterval(deal), lanvorn::kDealTickMs);
    table::setTimerInterval(deal, 0);
    EXPECT_FALSE(deal->isActive());
    EXPECT_EQ(table::timerInterval(deal), 0);
}

}  // namespace
