// The table window as the template lays it out: every unit with its kind, parent, place, size and
// initial visibility; the fixed client area and border.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <ostream>

#include "table/card_control.h"
#include "table/led_display.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/picture_panel.h"
#include "table/status_bar.h"

namespace {

using table::MainWindow;

struct UnitCase {
    const char* what;  // the unit's name
    const char* kind;  // class the unit must be (or inherit)
    const char* parent;
    QRect place;
    bool visible;
    friend void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.what; }
};

constexpr const char* kClient = "centralwidget";
constexpr const char* kCloth = "主窗口桌布";
constexpr const char* kPanel = "更改肖像";

const UnitCase kUnits[] = {
    {"主窗口桌布", "table::PicturePanel", kClient, {62, 62, 589, 354}, true},
    {"原始竖牌", "table::CardControl", kClient, {501, 148, 55, 180}, false},
    {"出牌按钮", "table::PictureButton", kCloth, {200, 271, 58, 22}, false},
    {"过牌", "table::PictureButton", kCloth, {264, 271, 58, 22}, false},
    {"提示", "table::PictureButton", kCloth, {328, 271, 58, 22}, false},
    {"叫庄", "table::PictureButton", kClient, {337, 339, 40, 32}, false},
    {"庄家图标", "table::PictureButton", kClient, {44, 428, 25, 23}, false},
    {"北家肖像", "table::PictureButton", kClient, {68, 21, 32, 32}, true},
    {"东家肖像", "table::PictureButton", kClient, {557, 435, 32, 32}, true},
    {"西家肖像", "table::PictureButton", kClient, {16, 436, 32, 32}, true},
    {"北家提示标签", "QLabel", kClient, {62, 8, 100, 48}, true},
    {"东家提示标签", "QLabel", kClient, {552, 422, 100, 48}, true},
    {"西家提示标签", "QLabel", kClient, {8, 422, 100, 48}, true},
    {"牌数1", "table::LedDigit", kClient, {342, 377, 16, 24}, false},
    {"牌数2", "table::LedDigit", kClient, {358, 377, 16, 24}, false},
    {"东家牌数1", "table::LedDigit", kClient, {616, 432, 16, 24}, true},
    {"东家牌数2", "table::LedDigit", kClient, {632, 432, 16, 24}, true},
    {"北家牌数1", "table::LedDigit", kClient, {128, 16, 16, 24}, true},
    {"北家牌数2", "table::LedDigit", kClient, {144, 16, 16, 24}, true},
    {"西家牌数1", "table::LedDigit", kClient, {72, 432, 16, 24}, true},
    {"西家牌数2", "table::LedDigit", kClient, {88, 432, 16, 24}, true},
    {"背景设置", "table::PictureButton", kClient, {164, 437, 31, 32}, true},
    {"音乐设置", "table::PictureButton", kClient, {228, 435, 32, 32}, true},
    {"选项设置", "table::PictureButton", kClient, {286, 443, 40, 21}, true},
    {"查看打牌", "table::PictureButton", kClient, {352, 433, 40, 32}, true},
    {"意见反馈", "table::PictureButton", kClient, {468, 436, 32, 32}, true},
    {"联系邮箱", "QLabel", kClient, {400, 16, 48, 16}, false},
    {"状态条1", "table::StatusBar", kClient, {0, 471, 716, 20}, true},
    {"更改肖像", "table::PicturePanel", kCloth, {0, 0, 270, 163}, false},
    {"肖像", "QRadioButton", kPanel, {6, 15, 34, 34}, false},
    {"标签1", "QLabel", kPanel, {3, 135, 160, 20}, true},
    {"称呼", "QLineEdit", kPanel, {170, 135, 90, 20}, true},
    {"外形框5", "QFrame", kPanel, {2, 3, 240, 4}, true},
    {"折回", "table::PictureButton", kPanel, {244, 0, 18, 18}, false},
    {"折回2", "table::PictureButton", kPanel, {245, 1, 18, 18}, false},
    {"透明标签1", "QLabel", kPanel, {249, 21, 12, 16}, true},
};

class MainWindowUnit : public ::testing::TestWithParam<UnitCase> {
  protected:
    MainWindow window;
};

TEST_P(MainWindowUnit, StandsWhereTheTemplatePutsIt) {
    const UnitCase& c = GetParam();
    QWidget* unit = window.unit(QString::fromUtf8(c.what));
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->inherits(c.kind)) << unit->metaObject()->className();
    ASSERT_NE(unit->parentWidget(), nullptr);
    EXPECT_EQ(unit->parentWidget()->objectName(), QString::fromUtf8(c.parent));
    EXPECT_EQ(unit->geometry(), c.place);
    EXPECT_EQ(!unit->isHidden(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(Template, MainWindowUnit, ::testing::ValuesIn(kUnits));

TEST(MainWindowTemplate, NameIsUniqueForEveryUnit) {
    MainWindow window;
    for (const UnitCase& c : kUnits) {
        EXPECT_EQ(window.findChildren<QWidget*>(QString::fromUtf8(c.what)).size(), 1) << c.what;
    }
}

TEST(MainWindowTemplate, ClientAreaIsFixedBelowTheMenuBar) {
    MainWindow window;
    window.show();
    EXPECT_EQ(window.clientArea()->size(), QSize(716, 491));
    EXPECT_EQ(window.clientArea()->y(), window.menuBar()->height());
    // Fixed size: it can neither grow nor shrink, and has no maximise box.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    window.resize(800, 600);
    EXPECT_EQ(window.clientArea()->size(), QSize(716, 491));
}

TEST(MainWindowTemplate, OpensCentredWithAnEmptyCaptionAndTheTemplateColour) {
    MainWindow window;
    EXPECT_TRUE(window.windowTitle().isEmpty());
    EXPECT_EQ(window.backColour(), QColor(239, 239, 239));
    const QRect area = window.screen()->availableGeometry();
    EXPECT_EQ(window.x(), area.x() + (area.width() - window.width()) / 2);
    EXPECT_EQ(window.y(), area.y() + (area.height() - window.height()) / 2);
}

TEST(MainWindowTemplate, StatusBarPanesStartEmptyWithTheirTipsAndPictures) {
    MainWindow window;
    table::StatusBar* bar = window.statusBar1();
    ASSERT_NE(bar, nullptr);
    struct Pane {
        int width;
        const char* tip;
        int picture;
    };
    const Pane panes[] = {{260, "系统信息", 3}, {25, "是否登录", 4}, {60, "", -1},
                          {160, "", -1},        {80, "玩家积分", 2}, {25, "", -1}};
    ASSERT_EQ(bar->paneCount(), 6);
    int left = 0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar->paneWidth(i), panes[i].width);
        EXPECT_EQ(bar->paneRect(i).left(), left);
        EXPECT_EQ(bar->paneTip(i), QString::fromUtf8(panes[i].tip));
        EXPECT_EQ(bar->panePicture(i), panes[i].picture);
        EXPECT_TRUE(bar->paneText(i).isEmpty());
        left += panes[i].width;
    }
}

TEST(MainWindowTemplate, StatusBarIgnoresPanesBeyondItsCount) {
    MainWindow window;
    table::StatusBar* bar = window.statusBar1();
    bar->setPaneText(3, QStringLiteral("您的牌是大牌！"));
    bar->setPaneText(6, QStringLiteral("lost"));
    bar->setPaneText(-1, QStringLiteral("lost"));
    bar->setPanePicture(1, 1);
    EXPECT_EQ(bar->paneText(3), QStringLiteral("您的牌是大牌！"));
    EXPECT_TRUE(bar->paneText(6).isEmpty());
    EXPECT_EQ(bar->panePicture(1), 1);
    bar->setColour(QColor(231, 232, 217));
    EXPECT_EQ(bar->colour(), QColor(231, 232, 217));
    // Drawing with texts, pictures (possibly missing) and a colour must not fail.
    EXPECT_FALSE(bar->grab().isNull());
}

}  // namespace
