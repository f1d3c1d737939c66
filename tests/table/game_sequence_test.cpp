// The game sequence on the real window: new game, re-login, the give-up of a hand without a
// main card, the first lead, the next hand in both bank modes, rounds and the circle question,
// and the dealing lock-up end to end with a real give-up.
#include "table/game_sequence.h"

#include <QAction>

#include "platform/test_seams.h"
#include "play_fixture.h"
#include "rules/card_model.h"
#include "table/bank_call.h"
#include "table/led_display.h"
#include "table/main_window_handlers.h"
#include "table/play_opening.h"
#include "table/prompt_hooks.h"
#include "table/trick_flow.h"

namespace {

using lanvorn::globals;
using platform::MessageAnswer;
using play_test::Cards;
using play_test::PlayTest;
namespace seat = lanvorn::seat;
namespace kind = rules::kind;

using play_test::kWithMain;
using play_test::kWithoutMain;

class GameSequence : public play_test::OpeningRulesTest {
  protected:
    void TearDown() override {
        // The openers are cleared before the base teardown runs. Some tests install openers that
        // capture test locals by reference, and a later call into them would reach variables that
        // no longer exist.
        table::setNewGamePromptOpener({});
        table::setReloginPromptOpener({});
        table::setLoginDialogOpener({});
        OpeningRulesTest::TearDown();
    }
    // Shuffles and deals at once, as the game does from a running table.
    void useRealNextHand() {
        // The recorded services otherwise run only what a test puts into onStartNextGame. Pointing
        // it at startNextGame makes a given-up hand start the next one for real.
        services.onStartNextGame = [] { table::startNextGame(); };
    }
    // The deck pile holds 84 cards after a fresh shuffle and 0 once the deal has been done at
    // once.
    int deckSize() const { return static_cast<int>(globals().pile(lanvorn::deck).size()); }
};

// A first game starts as game 1 of round 1 with a full deck. The bank-call button is shown and
// enabled, and there is no banker icon yet.
TEST_F(GameSequence, FirstNewGameWaitsForTheBankCall) {
    table::startNewGame();
    prompts->verify();
    auto& g = globals();
    EXPECT_EQ(g.gamesPlayed, 1);
    EXPECT_EQ(g.currentRound, 1);
    EXPECT_EQ(g.roundName, "天牌圈");
    EXPECT_EQ(g.roundGameNumber, 1);
    EXPECT_EQ(deckSize(), 84);
    EXPECT_FALSE(window->callBankButton()->isHidden());
    EXPECT_TRUE(window->callBankButton()->isEnabled());
    EXPECT_TRUE(window->bankerIcon()->isHidden());
}

TEST_F(GameSequence, NewGameDuringAGameAsksFirst) {
    // The test runs two passes, 0 declining and 1 confirming. State is rebuilt at the top of each
    // pass, and drainDeletes at the end removes the first pass's cards.
    for (int answer : {0, 1}) {
        auto& g = globals();
        g.gamesPlayed = 2;
        g.currentRound = 1;
        g.roundGameNumber = 1;
        emptyPiles();
        dealHand(seat::east, kWithMain);
        window->bankerIcon()->show();
        // East holds a hand and it is the human's turn, so this counts as a running game and
        // startNewGame must ask first.
        table::enableHumanTurn(1);
        int asked = 0;
        table::setNewGamePromptOpener([&](table::MainWindow&) {
            ++asked;
            // The opener stands in for the dialog by writing the answer into the global flag that
            // startNewGame then reads.
            globals().newGameConfirmed = answer;
        });
        table::startNewGame();
        EXPECT_EQ(asked, 1);
        // Declining leaves the hand, the banker icon and the turn buttons as they were. Confirming
        // resets to game 1 with a fresh 84-card deck and hides those buttons.
        if (answer == 0) {
            EXPECT_EQ(g.gamesPlayed, 2);
            EXPECT_EQ(g.eastHandKinds(), kWithMain);
            EXPECT_FALSE(window->bankerIcon()->isHidden());
            EXPECT_FALSE(window->hintButton()->isHidden());
        } else {
            EXPECT_EQ(g.gamesPlayed, 1);
            EXPECT_TRUE(g.eastHandKinds().empty());
            EXPECT_EQ(deckSize(), 84);
            EXPECT_TRUE(window->bankerIcon()->isHidden());
            EXPECT_TRUE(window->playButton()->isHidden());
            EXPECT_TRUE(window->passButton()->isHidden());
            EXPECT_TRUE(window->hintButton()->isHidden());
        }
        drainDeletes();
    }
}

TEST_F(GameSequence, GuestWithoutPointsGetsOnlyTheLoginMessage) {
    // With guest points used up, only the login message appears. No game is counted and no deck is
    // built.
    globals().guestPointsExhausted = 1;
    prompts
        ->expectMessage("您没有登录到游戏，且赠与点数已经用完。请登录到vu游戏世界！\r\n谢谢您使用vu游戏！",
                        MessageAnswer::Ok)
        .caption("登录提示！");
    table::startNewGame();
    prompts->verify();
    EXPECT_EQ(globals().gamesPlayed, 0);
    EXPECT_EQ(deckSize(), 0);
}

// With handNotCounted at 0 the count goes from 2 to 3, and the title and narration name the third
// game. With it at 1 the count stays at 3.
TEST_F(GameSequence, CalledBankCountsTheGameInCaptionAndNarration) {
    auto& g = globals();
    g.gamesPlayed = 2;
    g.handNotCounted = 0;
    table::startNextGame();
    EXPECT_EQ(g.gamesPlayed, 3);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("叫庄第三局】")));
    EXPECT_EQ(pane(rules::pane::narration), QStringLiteral("现在开始【叫庄第三局】"));
    EXPECT_FALSE(window->callBankButton()->isHidden());
    g.handNotCounted = 1;
    table::startNextGame();
    EXPECT_EQ(g.gamesPlayed, 3);
}

// With a rotating bank and no bank call each game, every next hand passes the bank on and deals at
// once: east, then north, then west. The following hand returns the bank to the round's first
// banker, starts round 2 at game 1 and shows the round announcement.
TEST_F(GameSequence, RotatingBankPassesRoundAndAnnouncesTheNextRound) {
    auto& g = globals();
    g.ruleBankRotates = 1;
    g.ruleCallBankEachGame = 0;
    g.ruleGiveUpWithoutMainCard = 0;
    g.currentRound = 1;
    g.roundName = "天牌圈";
    g.roundGameNumber = 1;
    g.gamesPlayed = 1;
    g.bankerSeat = seat::east;
    g.roundFirstBanker = seat::east;
    g.lastWinnerSeat = 0;
    std::vector<lanvorn::Seat> bankers;
    for (int hand = 0; hand < 2; ++hand) {
        table::startNextGame();
        bankers.push_back(g.bankerSeat);
        EXPECT_EQ(deckSize(), 0);  // dealt at once
        EXPECT_EQ(g.roundGameNumber, hand + 2);
    }
    EXPECT_EQ(bankers, (std::vector<lanvorn::Seat>{seat::north, seat::west}));
    prompts->expectMessage("东家甲报圈：现在开始 [地牌圈]", MessageAnswer::Ok).caption("报圈：");
    table::startNextGame();
    prompts->verify();
    EXPECT_EQ(g.bankerSeat, seat::east);
    EXPECT_EQ(g.currentRound, 2);
    EXPECT_EQ(g.roundGameNumber, 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lanvorn V6.4    【地牌圈第一局】"));
}

// Because the last winner is always the banker here, north keeps the bank for all four hands. The
// round stays 1 and its game number counts from 1 up to 5.
TEST_F(GameSequence, WinningBankerKeepsTheBankAndTheRoundGoesOn) {
    auto& g = globals();
    g.ruleBankRotates = 1;
    g.ruleCallBankEachGame = 0;
    g.ruleGiveUpWithoutMainCard = 0;
    g.currentRound = 1;
    g.roundGameNumber = 1;
    g.bankerSeat = seat::north;
    g.roundFirstBanker = seat::north;
    for (int hand = 0; hand < 4; ++hand) {
        g.lastWinnerSeat = g.bankerSeat;
        table::startNextGame();
        EXPECT_EQ(g.bankerSeat, seat::north);
    }
    EXPECT_EQ(g.currentRound, 1);
    EXPECT_EQ(g.roundGameNumber, 5);
}

// West is banker and east began the round, so the next hand ends round 4 and the circle question
// appears. No leaves an empty deck and game 0 until startNewGame, which must not ask because no
// game runs. Yes starts the next game at once.
TEST_F(GameSequence, AfterTheFourthRoundTheCircleQuestion) {
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        auto& g = globals();
        g.ruleBankRotates = 1;
        g.ruleCallBankEachGame = 0;
        g.currentRound = 4;
        g.roundName = "和牌圈";
        g.roundGameNumber = 3;
        g.bankerSeat = seat::west;
        g.roundFirstBanker = seat::east;
        g.lastWinnerSeat = seat::north;
        prompts->expectMessage("您已经玩了一圈，您还打算继续再玩吗？\r\n如要继续，请重新叫庄！", answer)
            .caption("新圈提示：");
        // Any call to the new-game prompt fails the test, whichever answer is given.
        table::setNewGamePromptOpener([](table::MainWindow&) { ADD_FAILURE() << "asked before a new game"; });
        table::startNextGame();
        prompts->verify();
        if (answer == MessageAnswer::No) {
            EXPECT_EQ(deckSize(), 0);
            EXPECT_EQ(g.roundGameNumber, 0);
            table::startNewGame();  // no game runs: no question
        }
        EXPECT_EQ(deckSize(), 84);
        EXPECT_EQ(g.roundGameNumber, 1);
        EXPECT_FALSE(window->callBankButton()->isHidden());
        table::setNewGamePromptOpener({});
        drainDeletes();
    }
}

// Without a game, logInAgain opens the login dialog at once. During a game it asks first.
// Declining keeps the dialog closed and sets reloginRequested. Confirming opens the dialog and
// resets to game 1 with a full deck and the bank-call button enabled.
TEST_F(GameSequence, LoginAgainAsksDuringAGameOnly) {
    auto& g = globals();
    int logins = 0;
    table::setLoginDialogOpener([&](table::MainWindow&) { ++logins; });
    table::setReloginPromptOpener([](table::MainWindow&) { globals().reloginConfirmed = 0; });
    table::logInAgain();  // no game
    EXPECT_EQ(logins, 1);
    g.gamesPlayed = 1;
    g.currentRound = 1;
    g.roundGameNumber = 1;
    table::logInAgain();  // 继续
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(g.reloginRequested, 1);
    table::setReloginPromptOpener([](table::MainWindow&) { globals().reloginConfirmed = 1; });
    table::logInAgain();
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(g.gamesPlayed, 1);
    EXPECT_EQ(deckSize(), 84);
    EXPECT_TRUE(window->callBankButton()->isEnabled());
}

// A deck left in build order deals east and west no main card when east is the banker: east is
// asked, gives up, and the next hand's shuffle waits for the bank call again.
TEST_F(GameSequence, GiveUpInsideTheBankCallLeavesTheNextHandReady) {
    // ScriptedRandom hands out these draws in order: the first shuffle, the two bank-call draws,
    // then the next hand's shuffle.
    std::vector<int> draws;
    auto sameSwaps = [&] {
        for (int i = 0; i < 840; ++i) draws.push_back(1);  // a = b: the deck stays in build order
    };
    sameSwaps();
    draws.push_back(2);  // the bank call's kind: 红拾, east
    draws.push_back(1);  // the raised card
    sameSwaps();
    platform::RandomGuard<platform::ScriptedRandom> scripted(draws);
    useRealNextHand();
    table::startNewGame();
    prompts->expectMessage("您的打牌中无正门（天、地、人、和牌），\r\n您是否想放弃本局（炒牌）？",
                           MessageAnswer::Yes);
    // Calling the bank deals; east is asked about giving up and answers Yes.
    table::callTheBank();
    prompts->verify();
    EXPECT_EQ(deckSize(), 84);
    EXPECT_FALSE(window->callBankButton()->isHidden());
    EXPECT_TRUE(window->callBankButton()->isEnabled());
    // After the give-up the next hand's deck is full again and waits on the enabled bank-call
    // button, while the game count stays at 1.
    EXPECT_EQ(globals().gamesPlayed, 1);  // the given-up hand is not counted
    drainDeletes();
    // Once deferred deletes have run, only the new deck's 84 cards remain alive, so every card of
    // the given-up hand was released.
    EXPECT_EQ(liveCards(), 84);
}

}  // namespace
