// The table window as built from its template: every unit present once under its name, of its
// kind, under its parent, inside what can be seen and shown or hidden as play begins; the fixed
// client area and border; the status bar's panes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <map>
#include <ostream>

#include "rules/game_services.h"
#include "table/card_control.h"
#include "table/led_display.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/picture_panel.h"
#include "table/status_bar.h"

namespace {

using table::MainWindow;

// One row per unit: the name passed to window.unit, a class name checked with inherits (so a
// subclass also passes), the expected parent's objectName, and whether the unit is not hidden on a
// freshly built window. PrintTo makes gtest label each parameterised case with the unit's name.
struct UnitCase {
    const char* what;  // the unit's name
    const char* kind;  // class the unit must be (or inherit)
    const char* parent;
    // Compared with !isHidden() rather than isVisible(), so it holds on a window that has never
    // been shown, where every unit would report not visible.
    bool visible;
    friend void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.what; }
};

// Parent names used in the table below; kCloth and kPanel are themselves units in the table, so
// units under them sit one or two levels below the client area.
constexpr const char* kClient = "centralwidget";
constexpr const char* kCloth = "主窗口桌布";
constexpr const char* kPanel = "更改肖像";

// Drives both the parameterised check and the name-uniqueness test, so a unit added here is
// checked by both.
const UnitCase kUnits[] = {
    {"主窗口桌布", "table::PicturePanel", kClient, true},
    {"原始竖牌", "table::CardControl", kClient, false},
    {"出牌按钮", "table::PictureButton", kCloth, false},
    {"过牌", "table::PictureButton", kCloth, false},
    {"提示", "table::PictureButton", kCloth, false},
    {"叫庄", "table::PictureButton", kClient, false},
    {"庄家图标", "table::PictureButton", kClient, false},
    {"北家肖像", "table::PictureButton", kClient, true},
    {"东家肖像", "table::PictureButton", kClient, true},
    {"西家肖像", "table::PictureButton", kClient, true},
    {"北家提示标签", "QLabel", kClient, true},
    {"东家提示标签", "QLabel", kClient, true},
    {"西家提示标签", "QLabel", kClient, true},
    {"牌数1", "table::LedDigit", kClient, false},
    {"牌数2", "table::LedDigit", kClient, false},
    {"东家牌数1", "table::LedDigit", kClient, true},
    {"东家牌数2", "table::LedDigit", kClient, true},
    {"北家牌数1", "table::LedDigit", kClient, true},
    {"北家牌数2", "table::LedDigit", kClient, true},
    {"西家牌数1", "table::LedDigit", kClient, true},
    {"西家牌数2", "table::LedDigit", kClient, true},
    {"背景设置", "table::PictureButton", kClient, true},
    {"音乐设置", "table::PictureButton", kClient, true},
    {"选项设置", "table::PictureButton", kClient, true},
    {"查看打牌", "table::PictureButton", kClient, true},
    {"意见反馈", "table::PictureButton", kClient, true},
    {"联系邮箱", "QLabel", kClient, false},
    {"状态条1", "table::StatusBar", kClient, true},
    {"更改肖像", "table::PicturePanel", kCloth, false},
    {"肖像", "QRadioButton", kPanel, false},
    {"标签1", "QLabel", kPanel, true},
    {"称呼", "QLineEdit", kPanel, true},
    {"外形框5", "QFrame", kPanel, true},
    {"折回", "table::PictureButton", kPanel, false},
    {"折回2", "table::PictureButton", kPanel, false},
    {"透明标签1", "QLabel", kPanel, true},
};

// Each parameter gets its own fixture object and so its own MainWindow, built and destroyed around
// that case.
class MainWindowUnit : public ::testing::TestWithParam<UnitCase> {
  protected:
    MainWindow window;
};

TEST_P(MainWindowUnit, IsBuiltOfItsKindUnderItsParent) {
    const UnitCase& c = GetParam();
    // The lookup goes by objectName; the assertion stops the case on a missing unit before
    // anything dereferences it.
    QWidget* unit = window.unit(QString::fromUtf8(c.what));
    ASSERT_NE(unit, nullptr);
    // The streamed class name shows what the unit actually is when the kind check fails.
    EXPECT_TRUE(unit->inherits(c.kind)) << unit->metaObject()->className();
    ASSERT_NE(unit->parentWidget(), nullptr);
    EXPECT_EQ(unit->parentWidget()->objectName(), QString::fromUtf8(c.parent));
    EXPECT_EQ(!unit->isHidden(), c.visible);
    // A unit that leaves its parent's area is cut off where the player cannot reach it.
    EXPECT_TRUE(unit->parentWidget()->rect().contains(unit->geometry()))
        << "at " << unit->x() << "," << unit->y() << " size " << unit->width() << "x" << unit->height();
}

INSTANTIATE_TEST_SUITE_P(Template, MainWindowUnit, ::testing::ValuesIn(kUnits));

// findChildren searches recursively, so a name reused at any depth under the window counts;
// exactly one match is required.
TEST(MainWindowTemplate, NameIsUniqueForEveryUnit) {
    MainWindow window;
    for (const UnitCase& c : kUnits) {
        EXPECT_EQ(window.findChildren<QWidget*>(QString::fromUtf8(c.what)).size(), 1) << c.what;
    }
}

// Each pair of LED digits reads tens then units, side by side: the counts and the banker's icon
// (placed left of a seat's tens digit) depend on it.
TEST(MainWindowTemplate, LedDigitsStandInPairs) {
    // QRect::topRight() is x + width - 1, so the +1 puts the units digit directly against the tens
    // digit with no gap or overlap. For example, tens at x 100 with width 12 has topRight 111, so
    // units must start at 112.
    MainWindow window;
    // For each prefix, the suffix "1" is the tens digit and "2" the units digit.
    for (const char* prefix : {"牌数", "东家牌数", "北家牌数", "西家牌数"}) {
        SCOPED_TRACE(prefix);
        QWidget* tens = window.unit(QString::fromUtf8(prefix) + QStringLiteral("1"));
        QWidget* units = window.unit(QString::fromUtf8(prefix) + QStringLiteral("2"));
        ASSERT_NE(tens, nullptr);
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(units->geometry().topLeft(), tens->geometry().topRight() + QPoint(1, 0));
        EXPECT_EQ(units->size(), tens->size());
    }
}

TEST(MainWindowTemplate, ClientAreaIsFixedBelowTheMenuBar) {
    MainWindow window;
    // Shown first so that the menu bar has its real height when the client area's offset is
    // compared.
    window.show();
    EXPECT_EQ(window.clientArea()->size(), QSize(716, 491));
    EXPECT_EQ(window.clientArea()->y(), window.menuBar()->height());
    // Fixed size: it can neither grow nor shrink, and has no maximise box.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    // A larger size is requested; the client area must keep its 716x491.
    window.resize(800, 600);
    EXPECT_EQ(window.clientArea()->size(), QSize(716, 491));
}

TEST(MainWindowTemplate, OpensCentredWithAnEmptyCaptionAndTheTemplateColour) {
    MainWindow window;
    EXPECT_TRUE(window.windowTitle().isEmpty());
    EXPECT_EQ(window.backColour(), QColor(239, 239, 239));
    const QRect area = window.screen()->availableGeometry();
    // Integer division centres the window. For example, an available width of 1920 and a window
    // width of 724 give x = 0 + (1920 - 724) / 2 = 598.
    EXPECT_EQ(window.x(), area.x() + (area.width() - window.width()) / 2);
    EXPECT_EQ(window.y(), area.y() + (area.height() - window.height()) / 2);
}

// 出牌按钮, 过牌 and 提示 come and go together, whatever each showed before, and no other unit
// moves with them; enabled states stay as they were.
TEST(MainWindowTemplate, HumanButtonsAreShownAndHiddenTogether) {
    MainWindow window;
    const QList<QWidget*> buttons = {window.playButton(), window.passButton(), window.hintButton()};
    // Records the hidden state of every other unit in the table, so any side effect of toggling
    // the three buttons shows up as a changed entry.
    std::map<QWidget*, bool> othersHidden;
    for (const UnitCase& c : kUnits) {
        QWidget* unit = window.unit(QString::fromUtf8(c.what));
        if (!buttons.contains(unit)) othersHidden[unit] = unit->isHidden();
    }
    // Starts the three buttons in mixed states, one shown and one disabled, so
    // setHumanButtonsShown has to set all of them whatever each showed.
    window.passButton()->show();
    window.hintButton()->setEnabled(false);
    // Shown, hidden, then shown again checks that each call sets the state outright.
    for (bool shown : {true, false, true}) {
        SCOPED_TRACE(shown);
        window.setHumanButtonsShown(shown);
        for (QWidget* button : buttons)
            EXPECT_EQ(button->isHidden(), !shown) << button->objectName().toStdString();
        for (const auto& [unit, hidden] : othersHidden)
            EXPECT_EQ(unit->isHidden(), hidden) << unit->objectName().toStdString();
        // The disabled hint button must stay disabled through every show and hide.
        EXPECT_FALSE(window.hintButton()->isEnabled());
    }
}

TEST(MainWindowTemplate, StatusBarPanesStartEmptyWithTheirTipsAndPictures) {
    MainWindow window;
    table::StatusBar* bar = window.statusBar1();
    ASSERT_NE(bar, nullptr);
    // Expected width, tooltip and picture index of each pane; -1 stands for a pane without a
    // picture.
    struct Pane {
        int width;
        const char* tip;
        int picture;
    };
    const Pane panes[] = {{260, "系统信息", 3}, {25, "是否登录", 4}, {60, "", -1},
                          {160, "", -1},        {80, "玩家积分", 2}, {25, "", -1}};
    // Checked before the loop because panes is indexed up to kCount; the six entries imply kCount
    // is 6.
    ASSERT_EQ(bar->paneCount(), rules::pane::kCount);
    // Panes abut from x 0, so each pane's left edge is the sum of the widths before it: 0, 260,
    // 285, 345, 505, 585.
    int left = 0;
    for (int i = 0; i < rules::pane::kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar->paneWidth(i), panes[i].width);
        EXPECT_EQ(bar->paneRect(i).left(), left);
        EXPECT_EQ(bar->paneTip(i), QString::fromUtf8(panes[i].tip));
        EXPECT_EQ(bar->panePicture(i), panes[i].picture);
        EXPECT_TRUE(bar->paneText(i).isEmpty());
        left += panes[i].width;
    }
    // The panes the game writes by name.
    EXPECT_EQ(bar->paneTip(rules::pane::narration), QStringLiteral("系统信息"));
    EXPECT_EQ(bar->paneTip(rules::pane::loggedInIcon), QStringLiteral("是否登录"));
    EXPECT_EQ(bar->paneTip(rules::pane::ownPoints), QStringLiteral("玩家积分"));
    EXPECT_EQ(bar->paneWidth(rules::pane::humanMessages), 160);
    // These two panes have no tip, so their indices are pinned directly.
    EXPECT_EQ(rules::pane::playerName, 2);
    EXPECT_EQ(rules::pane::cardsLeft, 5);
}

TEST(MainWindowTemplate, StatusBarIgnoresPanesBeyondItsCount) {
    MainWindow window;
    table::StatusBar* bar = window.statusBar1();
    bar->setPaneText(rules::pane::humanMessages, QStringLiteral("您的牌是大牌！"));
    // kCount and -1 are outside the panes; both writes must be dropped without touching any pane
    // or failing.
    bar->setPaneText(rules::pane::kCount, QStringLiteral("lost"));
    bar->setPaneText(-1, QStringLiteral("lost"));
    bar->setPanePicture(rules::pane::loggedInIcon, 1);
    EXPECT_EQ(bar->paneText(rules::pane::humanMessages), QStringLiteral("您的牌是大牌！"));
    // Reading an out-of-range pane yields an empty text rather than the dropped "lost".
    EXPECT_TRUE(bar->paneText(rules::pane::kCount).isEmpty());
    EXPECT_EQ(bar->panePicture(rules::pane::loggedInIcon), 1);
    bar->setColour(QColor(231, 232, 217));
    EXPECT_EQ(bar->colour(), QColor(231, 232, 217));
    // Drawing with texts, pictures (possibly missing) and a colour must not fail.
    EXPECT_FALSE(bar->grab().isNull());
}

}  // namespace
