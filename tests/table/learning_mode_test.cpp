// Learning mode from the menu and the beaten-pile viewer, on the started table.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTimer>

#include "menus_fixture.h"
#include "rules/card_model.h"
#include "rules/game_services.h"
#include "table/beaten_view.h"
#include "table/main_window_handlers.h"
#include "table/status_bar.h"
#include "table/table_services.h"

namespace {

using lanvorn::globals;
using menus_test::MenusTest;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// The exact texts the prompt hook must see. expectMessage matches them, so any change in wording
// fails these tests.
constexpr const char* kQuestion =
    "您可以通过学习模式,"
    "学习电脑玩家的出牌和打牌；\n也可以查看到电脑玩家的牌点，但不记录成绩；\n您是否现在进入学习模式？";
constexpr const char* kLeft = "您已经退出学习模式！";
constexpr const char* kRefused = "很抱歉，您每次只能进行3次学习。";

// Fixture on the started table. North's four cards and west's three are laid face down, and
// north's pictures are cleared, so any face picture seen later was set by the code under test.
class LearningMode : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        // North's hand laid 8 apart from left 100, west's 8 apart from top 60, face down.
        north = lay(lanvorn::northHand, {3, 0, 18, 7}, {100, 20}, 8, true);
        west = lay(lanvorn::westHand, {16, 2, 11}, {10, 60}, 8, false);
        for (auto* c : north) c->setPicture(QPixmap());
    }
    // Queues the expected yes/no question with its caption, buttons and icon, answered with the
    // given answer. verify() later checks that each queued prompt was shown.
    void expectQuestion(MessageAnswer answer) {
        prompts->expectMessage(kQuestion, answer)
            .caption("学习模式：")
            .buttons(MessageButtons::YesNo)
            .icon(MessageIcon::Information);
    }
    void expectInfo(const char* text) {
        prompts->expectMessage(text, MessageAnswer::Ok).caption("信息：").icon(MessageIcon::Information);
    }
    // Chooses the learning-mode menu item. Depending on the state it asks to enter, reports
    // leaving, or refuses.
    void toggle() { choose("学习模式(&V)"); }

    std::vector<table::CardControl*> north;
    std::vector<table::CardControl*> west;
};

// Three entries are allowed per run. Each Yes raises learningModeEntries and writes moshi=1, and
// each leave writes moshi=0. The fourth choice shows the refusal and changes nothing.
TEST_F(LearningMode, ThreeEntriesARunThenRefused) {
    for (int entry = 1; entry <= 3; ++entry) {
        SCOPED_TRACE(entry);
        expectQuestion(MessageAnswer::Yes);
        toggle();
        EXPECT_EQ(globals().learningMode, 1);
        EXPECT_EQ(globals().handNotCounted, 1);
        EXPECT_EQ(globals().learningModeEntries, entry);
        EXPECT_EQ(profile("xueximoshi", "moshi"), "1");
        expectInfo(kLeft);
        toggle();
        EXPECT_EQ(globals().learningMode, 0);
        EXPECT_EQ(globals().handNotCounted, 0);
        EXPECT_EQ(profile("xueximoshi", "moshi"), "0");
    }
    expectInfo(kRefused);
    toggle();
    EXPECT_EQ(globals().learningMode, 0);
    EXPECT_EQ(globals().learningModeEntries, 3);
    EXPECT_EQ(profile("xueximoshi", "moshi"), "0");
    prompts->verify();
}

// Answering No counts no entry, leaves the moshi key unwritten and leaves the cards where they
// were.
TEST_F(LearningMode, NoChangesNothing) {
    expectQuestion(MessageAnswer::No);
    toggle();
    EXPECT_EQ(globals().learningMode, 0);
    EXPECT_EQ(globals().handNotCounted, 0);
    EXPECT_EQ(globals().learningModeEntries, 0);
    EXPECT_EQ(profile("xueximoshi", "moshi"), "");
    EXPECT_EQ(lefts(north), (std::vector<int>{100, 108, 116, 124}));
    prompts->verify();
}

// Leaving does not check the entry count and does not lower it.
TEST_F(LearningMode, LeavingWorksWhateverTheCountAndAtLogin) {
    // On from the login: no entry counted, and leaving works.
    globals().learningMode = globals().handNotCounted = 1;
    globals().learningModeEntries = 3;
    expectInfo(kLeft);
    toggle();
    EXPECT_EQ(globals().learningMode, 0);
    EXPECT_EQ(globals().learningModeEntries, 3);
    prompts->verify();
}

// Entering turns both hands face up and spreads them 10 apart instead of 8 along each hand's own
// axis. shownAll reports kind + 1 for a face-up card (kind 3 shows 4) and 23 for a face-down card
// with the starting back.
TEST_F(LearningMode, HandsTurnUpTenApartAndDownEightApart) {
    expectQuestion(MessageAnswer::Yes);
    toggle();
    EXPECT_EQ(lefts(north), (std::vector<int>{100, 110, 120, 130}));
    EXPECT_EQ(tops(north), (std::vector<int>{20, 20, 20, 20}));
    EXPECT_EQ(shownAll(north), (std::vector<int>{4, 1, 19, 8}));
    EXPECT_EQ(tops(west), (std::vector<int>{60, 70, 80}));
    EXPECT_EQ(lefts(west), (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(shownAll(west), (std::vector<int>{17, 3, 12}));
    EXPECT_TRUE(stackedInOrder(north));
    EXPECT_TRUE(stackedInOrder(west));
    // Sideways faces on north's cards, upright ones on west's.
    EXPECT_EQ(north[0]->picture().toImage().pixelColor(0, 0).green(), 20);
    EXPECT_EQ(west[0]->picture().toImage().pixelColor(0, 0).green(), 10);

    expectInfo(kLeft);
    toggle();
    // Leaving restores the 8 spacing and the face-down back on every card.
    EXPECT_EQ(lefts(north), (std::vector<int>{100, 108, 116, 124}));
    EXPECT_EQ(tops(west), (std::vector<int>{60, 68, 76}));
    EXPECT_EQ(shownAll(north), (std::vector<int>{23, 23, 23, 23}));
    EXPECT_EQ(shownAll(west), (std::vector<int>{23, 23, 23}));
    EXPECT_TRUE(stackedInOrder(north));
    prompts->verify();
}

// revealComputerHands turns the hands up the same way, with no menu, prompt or entry count.
TEST_F(LearningMode, TheRuleEngineRevealsThroughItsServices) {
    table::TableServices services;
    services.revealComputerHands();
    EXPECT_EQ(shownAll(north), (std::vector<int>{4, 1, 19, 8}));
    EXPECT_EQ(tops(west), (std::vector<int>{60, 70, 80}));
}

// A card back chosen in learning mode turns the hands face down with that back (22), while
// learning mode stays on.
TEST_F(LearningMode, ACardBackChosenInLearningModeTurnsTheHandsDown) {
    expectQuestion(MessageAnswer::Yes);
    toggle();
    choose("Orvinda(&1.)");
    EXPECT_EQ(shownAll(north), (std::vector<int>{22, 22, 22, 22}));
    EXPECT_EQ(shownAll(west), (std::vector<int>{22, 22, 22}));
    EXPECT_EQ(globals().learningMode, 1);
}

// Fixture: three cards in the beaten pile, laid face down 6 apart from (120, 360).
class BeatenView : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        // 猫猫, 天牌, 和牌 beaten in that order, face down 6 apart.
        beaten = lay(lanvorn::beatenPile, {rules::kind::maomao, rules::kind::tianpai, rules::kind::hepai},
                     {120, 360}, 6, true);
    }
    // The timer that turns the pile back once the view time has passed.
    QTimer* viewTimer() { return window->timer(QStringLiteral("退回查牌")); }
    void click() { window->unit<QAbstractButton>(QStringLiteral("查看打牌"))->click(); }

    std::vector<table::CardControl*> beaten;
};

// A click sorts the pile's kinds ascending, shows them face up 13 apart from the same left edge,
// and starts the timer with kBeatenPileViewMs.
TEST_F(BeatenView, ShowsTheKindsSortedThirteenApartThenTurnsThemBack) {
    click();
    EXPECT_EQ(globals().beatenKinds(), (std::vector<lanvorn::CardKind>{0, 7, 16}));
    EXPECT_EQ(shownAll(beaten), (std::vector<int>{1, 8, 17}));
    EXPECT_EQ(lefts(beaten), (std::vector<int>{120, 133, 146}));
    EXPECT_TRUE(stackedInOrder(beaten));
    EXPECT_TRUE(viewTimer()->isActive());
    EXPECT_EQ(viewTimer()->interval(), lanvorn::kBeatenPileViewMs);
    EXPECT_TRUE(table::beatenPileShown());

    // The tick turns the cards down 6 apart again and stops the timer, but the kinds keep their
    // sorted order.
    table::turnBeatenPileBack();  // the timer's tick
    EXPECT_EQ(shownAll(beaten), (std::vector<int>{23, 23, 23}));
    EXPECT_EQ(lefts(beaten), (std::vector<int>{120, 126, 132}));
    EXPECT_FALSE(viewTimer()->isActive());
    // The kinds stay sorted.
    EXPECT_EQ(globals().beatenKinds(), (std::vector<lanvorn::CardKind>{0, 7, 16}));
}

// While the pile is shown, a second click does not re-lay the cards, so a card moved in between
// stays at x 300.
TEST_F(BeatenView, ASecondClickWhileShownDoesNothing) {
    click();
    beaten[1]->move(300, 360);
    click();
    EXPECT_EQ(beaten[1]->x(), 300);
}

// With the pile empty and its flag 0, the click only writes the narration pane and starts no
// timer.
TEST_F(BeatenView, AnEmptyPileSaysSo) {
    globals().pile(lanvorn::beatenPile).clear();
    globals().pileFlags[lanvorn::beatenPile] = 0;
    click();
    EXPECT_EQ(window->statusBar1()->paneText(rules::pane::narration),
              QStringLiteral("没有可以查看的被打牌。"));
    EXPECT_FALSE(viewTimer()->isActive());
}

// If the pile's flag dropped to 0 before the tick, the tick only stops the timer and leaves the
// cards face up.
TEST_F(BeatenView, ATickAfterThePileWentAwayOnlyStopsTheTimer) {
    click();
    globals().pileFlags[lanvorn::beatenPile] = 0;
    table::turnBeatenPileBack();
    EXPECT_FALSE(viewTimer()->isActive());
    EXPECT_EQ(shownAll(beaten), (std::vector<int>{1, 8, 17}));
}

// A card back chosen during the view turns the beaten cards down with that back (25).
TEST_F(BeatenView, ACardBackChosenDuringTheViewTurnsThemDown) {
    click();
    choose("绿色知己(&3.)");
    EXPECT_EQ(shownAll(beaten), (std::vector<int>{25, 25, 25}));
}

}  // namespace
