// The start of play after the deal, and the bank call whose instant deal runs into the next
// hand (a give-up at the start of play) without locking the table.
#include "table/start_of_play.h"

#include <QAction>
#include <QTest>

#include "deal_fixture.h"
#include "table/bank_call.h"
#include "table/dealing.h"
#include "table/led_display.h"
#include "table/main_window_handlers.h"
#include "table/picture_button.h"
#include "table/prompt_hooks.h"
#include "table/shuffle.h"
#include "table/status_bar.h"
#include "table/table_reset.h"

namespace {

using deal_test::DealTest;
using lanvorn::globals;
using platform::RandomGuard;
using platform::ScriptedRandom;

bool menusEnabled(table::MainWindow& w) {
    bool all = true;
    for (const char* caption : {"新游戏(&N.)", "学习模式(&V)", "登录...(&O.)"})
        all = all && w.menuItem(QString::fromUtf8(caption))->isEnabled();
    return all;
}

class StartOfPlayTest : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        installNotice();
    }
    void TearDown() override {
        table::playOpening() = {};
        DealTest::TearDown();
    }
    RandomGuard<ScriptedRandom> random{std::vector<int>(840, 1)};
};

TEST_F(StartOfPlayTest, ArrangesGivesTheMenusBackAndLetsTheBankerLead) {
    std::vector<std::string> steps;
    table::playOpening() = {
        [&] {
            steps.push_back("give-up rule, dealFinished " + std::to_string(globals().dealFinished));
            return true;
        },
        [&] { steps.push_back("first lead, dealFinished " + std::to_string(globals().dealFinished)); }};
    globals().musicWhileDealingOnly = 1;
    write("musicid", "music1", folder + "/music/a.mid");
    std::vector<int> script{0};  // the tune picked, then the swaps
    script.resize(841, 1);
    RandomGuard<ScriptedRandom> withTune(script);
    table::shuffleDeck(false);
    EXPECT_EQ(audio->musicStarted(), std::vector<std::string>{folder + "/music/a.mid"});
    EXPECT_FALSE(menusEnabled(*window));
    globals().bankerSeat = lanvorn::seat::west;
    globals().leaderSeat = lanvorn::seat::east;
    table::dealAllCards();

    EXPECT_TRUE(menusEnabled(*window));
    EXPECT_FALSE(window->unit(QStringLiteral("牌数1"))->isVisibleTo(window.get()));
    EXPECT_FALSE(window->unit(QStringLiteral("牌数2"))->isVisibleTo(window.get()));
    EXPECT_EQ(globals().pileFlags[lanvorn::deck], 0);
    EXPECT_EQ(globals().leaderSeat, lanvorn::seat::west);
    EXPECT_EQ(window->statusBar1()->paneText(0), QStringLiteral("整理完毕，开始游戏！"));
    EXPECT_EQ(steps,
              (std::vector<std::string>{"give-up rule, dealFinished 0", "first lead, dealFinished 1"}));
    EXPECT_EQ(globals().dealFinished, 1);
    EXPECT_FALSE(audio->musicPlaying());  // the deal's music ends with the deal
}

TEST_F(StartOfPlayTest, AGiveUpEndsTheStartOfPlayBeforeTheLead) {
    bool led = false;
    table::playOpening() = {[] { return false; }, [&] { led = true; }};
    table::shuffleDeck(false);
    globals().bankerSeat = lanvorn::seat::east;
    table::dealAllCards();
    EXPECT_FALSE(led);
    EXPECT_EQ(globals().dealFinished, 0);
}

// The defaults: the bank called at every game, the deal at once. The give-up at the start of
// play starts the next hand (the table reset, the count, the new shuffle waiting for its call)
// while the bank call's handler is still running.
TEST_F(StartOfPlayTest, AGiveUpInsideTheBankCallLeavesTheNextHandWaitingForItsCall) {
    auto& g = globals();
    g.ruleCallBankEachGame = 1;
    g.gamesPlayed = 1;
    int giveUps = 0;
    table::playOpening() = {[&] {
                                if (giveUps++ > 0) return true;
                                g.handNotCounted = 1;
                                table::clearTable();
                                g.bankCallGuard = 0;
                                table::shuffleDeck(true);
                                return false;
                            },
                            [] {}};
    table::shuffleDeck(true);
    random->add(7);  // 和牌: east is the banker
    random->add(1);
    for (int i = 0; i < 840; ++i) random->add(1);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    table::callTheBank();

    // The next hand waits for its own call.
    EXPECT_TRUE(window->callBankButton()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->callBankButton()->isEnabled());
    EXPECT_NE(table::noticePopup(), nullptr);
    EXPECT_EQ(noticeText(), QStringLiteral(" 洗牌完毕，请叫庄..."));
    EXPECT_EQ(g.deckKinds().size(), 84u);
    EXPECT_EQ(g.deckUnits().size(), 84u);
    for (int pile = lanvorn::eastHand; pile < lanvorn::deck; ++pile)
        EXPECT_TRUE(g.pile(pile).empty()) << pile;
    drainDeletes();
    EXPECT_EQ(liveCards(), 84);

    // And the call goes on from there.
    random->add(2);
    random->add(5);
    QTest::mouseClick(window->callBankButton(), Qt::LeftButton);
    EXPECT_EQ(g.deckKinds().size(), 0u);
    EXPECT_EQ(g.dealFinished, 1);
    EXPECT_TRUE(menusEnabled(*window));
    EXPECT_FALSE(window->callBankButton()->isEnabled());
}

}  // namespace
