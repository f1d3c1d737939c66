// The hooks of the prompts and the notice as the table sees them, and the centring rule.
#include "table/prompt_hooks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <ostream>

#include "state/global_state.h"
#include "table/card_control.h"
#include "table/main_window.h"

namespace {

using lanvorn::globals;

struct CentreCase {
    const char* what;
    QRect table;
    QSize size;
    QPoint expected;
    friend void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.what; }
};

const CentreCase kCentres[] = {
    {"even differences", {100, 50, 722, 545}, {282, 65}, {320, 290}},
    // 545 - 64 = 481 and 722 - 281 = 441: the halves lose their fraction toward the top-left.
    {"odd differences", {100, 50, 722, 545}, {281, 64}, {320, 290}},
    // Sums below zero are cut toward zero, that is to the right and down.
    {"left of the screen", {-600, -400, 722, 545}, {281, 64}, {-379, -159}},
};

class CentredOver : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentredOver, CutsTheSumsTowardZero) {
    const CentreCase& c = GetParam();
    EXPECT_EQ(table::centredOver(c.table, c.size), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CentredOver, ::testing::ValuesIn(kCentres));

class PromptHooks : public ::testing::Test {
  protected:
    void SetUp() override {
        lanvorn::resetGlobals();
        table::MainWindow::events() = {};
    }
    void TearDown() override {
        table::destroyNoticePopup();
        table::setExitPromptOpener({});
        table::setNewGamePromptOpener({});
        table::setReloginPromptOpener({});
        table::setNoticePopupOpener({});
        table::setNoticePopupLocator({});
    }
    table::MainWindow window;
};

TEST_F(PromptHooks, WithoutAPromptTheStepGoesOn) {
    table::openExitPrompt(window);
    table::openNewGamePrompt(window);
    table::openReloginPrompt(window);
    EXPECT_EQ(globals().exitConfirmed, 1);
    EXPECT_EQ(globals().newGameConfirmed, 1);
    EXPECT_EQ(globals().reloginConfirmed, 1);
}

TEST_F(PromptHooks, EachPromptReachesItsOwnOpener) {
    std::vector<std::string> opened;
    table::setExitPromptOpener([&](table::MainWindow&) { opened.push_back("exit"); });
    table::setNewGamePromptOpener([&](table::MainWindow&) { opened.push_back("new game"); });
    table::setReloginPromptOpener([&](table::MainWindow&) { opened.push_back("relogin"); });
    table::openReloginPrompt(window);
    table::openExitPrompt(window);
    table::openNewGamePrompt(window);
    EXPECT_EQ(opened, (std::vector<std::string>{"relogin", "exit", "new game"}));
    // The openers answered nothing: the answers stay as they were.
    EXPECT_EQ(globals().exitConfirmed, 0);
}

TEST_F(PromptHooks, ANoticeWithoutAnOpenerIsNone) {
    EXPECT_EQ(table::openNoticePopup(window), nullptr);
    EXPECT_EQ(table::noticePopup(), nullptr);
    table::setNoticeText(QStringLiteral("x"));
    table::stopNoticeAnimation();
    table::destroyNoticePopup();
}

TEST_F(PromptHooks, TheNoticeIsReachedByItsUnitsNames) {
    table::setNoticePopupOpener([](table::MainWindow& w) {
        auto* popup = new QWidget(&w, Qt::Tool);
        auto* text = new QLabel(popup);
        text->setObjectName(QStringLiteral("提示标签"));
        return popup;
    });
    QPointer<QWidget> popup = table::openNoticePopup(window);
    ASSERT_FALSE(popup.isNull());
    EXPECT_EQ(table::noticePopup(), popup.data());
    table::setNoticeText(QStringLiteral(" 洗牌完毕，请叫庄..."));
    EXPECT_EQ(popup->findChild<QLabel*>()->text(), QStringLiteral(" 洗牌完毕，请叫庄..."));
    table::stopNoticeAnimation();  // no animation: nothing happens
    table::destroyNoticePopup();
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(table::noticePopup(), nullptr);
}

// Counts the paints of a unit.
class PaintCount : public QObject {
  public:
    explicit PaintCount(QWidget* unit) { unit->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(PromptHooks, TheTableIsPaintedWhereTheNoticeStoodBeforeAnythingElseRuns) {
    // A card under the notice, as the deck lies under it while the bank is called.
    table::CardControl* card = table::copyCardTemplate();
    ASSERT_NE(card, nullptr);
    card->setGeometry(300, 200, 55, 180);
    card->show();
    card->raise();
    PaintCount count(card);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    table::setNoticePopupOpener([](table::MainWindow& w) {
        auto* popup = new QWidget(&w, Qt::Tool | Qt::FramelessWindowHint);
        popup->setGeometry(QRect(w.mapToGlobal(QPoint(217, 224)), QSize(281, 64)));
        popup->show();
        return popup;
    });
    table::openNoticePopup(window);
    QCoreApplication::processEvents();
    const int before = count.paints;
    // No event loop runs from here on, as in the bank call and the deal.
    table::destroyNoticePopup();
    EXPECT_GT(count.paints, before);
}

}  // namespace
