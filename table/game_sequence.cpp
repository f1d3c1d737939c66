// New game, re-login, next hand and rounds.
#include "table/game_sequence.h"

#include "platform/numbers.h"
#include "platform/prompter.h"
#include "rules/computer_beat.h"
#include "rules/computer_lead.h"
#include "rules/game_services.h"
#include "rules/scoring.h"
#include "state/global_state.h"
#include "table/bank_call.h"
#include "table/card_control.h"
#include "table/card_pictures.h"
#include "table/dealing.h"
#include "table/led_display.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/prompt_hooks.h"
#include "table/shuffle.h"
#include "table/startup.h"
#include "table/table_reset.h"
#include "table/table_services.h"
#include "table/trick_flow.h"

namespace table {

using lanvorn::globals;
namespace seat = lanvorn::seat;
namespace pane = rules::pane;

namespace {

constexpr int kFirstRound = 1;
// Rounds run 1..4, and advanceRound wraps them: after round 4, 4 % 4 + 1 gives 1 again.
constexpr int kRoundCount = 4;

// A game runs from 新游戏 until a declined new circle or a re-login.
bool gameRuns() {
    const auto& g = globals();
    // Needs a round or game count and a nonzero roundGameNumber. logInAgain zeroes the first two
    // and advanceRound zeroes the third, so both leave this false.
    return (g.currentRound != 0 || g.gamesPlayed != 0) && g.roundGameNumber != 0;
}

// Cycles seat values by arithmetic: 1 gives 2, 2 gives 3, 3 gives 1.
lanvorn::Seat nextSeat(lanvorn::Seat who) { return static_cast<lanvorn::Seat>(who % 3 + 1); }

}  // namespace

// Any round outside 1..4, 0 included, gets an empty name.
const char* roundNameOf(int round) {
    switch (round) {
        case 1:
            return "天牌圈";
        case 2:
            return "地牌圈";
        case 3:
            return "人牌圈";
        case 4:
            return "和牌圈";
        default:
            return "";
    }
}

void startNewGame() {
    auto& g = globals();
    MainWindow* window = MainWindow::instance();
    if (window == nullptr) return;
    // A guest whose free points are used up is stopped here, before any prompt or table change.
    if (g.guestPointsExhausted == 1) {
        rules::services().messageBox(
            "您没有登录到游戏，且赠与点数已经用完。请登录"
            "到vu游戏世界！\r\n谢谢您使用vu游戏！",
            "登录提示！", platform::MessageButtons::Ok, platform::MessageIcon::Information);
        return;
    }
    // Only a running game is confirmed first; otherwise there is nothing on the table to clear.
    if (gameRuns()) {
        openNewGamePrompt(*window);
        // 继续 (or Esc) leaves the running game as it was, banker's icon included.
        if (g.newGameConfirmed == 0) return;
        window->bankerIcon()->hide();
        // The timers are stopped only while an animated deal is still in progress.
        if (g.animatedDealing == 1 && dealTimerRunning()) stopDealTimers();
        say(pane::humanMessages, "");
        destroyNoticePopup();
        if (window->callBankButton()->isVisible()) window->callBankButton()->hide();
        clearTable();
        window->callBankButton()->setEnabled(true);
    } else {
        window->bankerIcon()->hide();
    }
    // A leftover 提示 would lead from an empty or half-dealt hand.
    window->setHumanButtonsShown(false);
    // These values make gameRuns true from here on, starting at the first round, game 1.
    g.bankCallGuard = 0;
    g.gamesPlayed = 1;
    g.currentRound = kFirstRound;
    g.roundName = roundNameOf(kFirstRound);
    g.roundGameNumber = 1;
    shuffleDeck(true);
}

void logInAgain() {
    auto& g = globals();
    MainWindow* window = MainWindow::instance();
    if (window == nullptr) return;
    if (g.currentRound == 0 || g.gamesPlayed == 0) {
        say(pane::humanMessages, "");
        say(pane::ownPoints, "");
        say(pane::playerName, "");
        openLoginDialog(*window);
        return;
    }
    // Set before the question and left set even when the player declines.
    g.reloginRequested = 1;
    openReloginPrompt(*window);
    if (g.reloginConfirmed == 0) return;
    say(pane::humanMessages, "");
    say(pane::ownPoints, "");
    say(pane::playerName, "");
    destroyNoticePopup();
    if (window->callBankButton()->isVisible()) window->callBankButton()->hide();
    g.currentRound = 0;
    g.gamesPlayed = 0;
    // The LEDs are zeroed only when an animated deal is cut off part-way.
    if (g.animatedDealing == 1 && dealTimerRunning()) {
        stopDealTimers();
        showLedNumber(allLedPairs, 0);
    }
    clearTable();
    window->setHumanButtonsShown(false);
    openLoginDialog(*window);
    // currentRound and gamesPlayed are now 0, so gameRuns is false and startNewGame starts without
    // asking again.
    startNewGame();
    window->callBankButton()->setEnabled(true);
}

void startNextGame() {
    auto& g = globals();
    MainWindow* window = MainWindow::instance();
    if (window != nullptr) window->setHumanButtonsShown(false);
    // A hand flagged as not counted leaves the game count where it was.
    if (g.handNotCounted == 0) ++g.gamesPlayed;
    clearTable();
    showLedNumber(allLedPairs, 0);
    say(pane::humanMessages, "");
    say(pane::cardsLeft, "");
    // Under the call-the-bank-each-game rule the deck is reshuffled with no seat rotation or round
    // change.
    if (g.ruleCallBankEachGame == 1) {
        showGameCaption();
        say(pane::narration, "现在开始【叫庄第" + platform::chineseNumeral(g.gamesPlayed) + "局】");
        g.bankCallGuard = 0;
        shuffleDeck(true);
        return;
    }
    say(pane::narration, "开始新的一局。");
    const lanvorn::Seat before = g.bankerSeat;
    // The bank stays only when the winner-keeps-bank rule is on and the banker won; otherwise it
    // passes on.
    if (!(g.ruleWinnerKeepsBank == 1 && g.bankerSeat == g.lastWinnerSeat))
        g.bankerSeat = nextSeat(g.bankerSeat);
    // A round ends when the bank has just moved back to the round's first banker, e.g. east, then
    // north, then west, then east again.
    if (g.bankerSeat != before && g.bankerSeat == g.roundFirstBanker) {
        advanceRound();
        if (g.currentRound == kFirstRound) {
            const auto answer = rules::services().messageBox(
                "您已经玩了一圈，您还打算继续再玩吗？\r\n如要继续，请重新叫庄！", "新圈提示：",
                platform::MessageButtons::YesNo, platform::MessageIcon::Question);
            // advanceRound has zeroed roundGameNumber, so startNewGame finds no running game and
            // does not ask again. Either answer returns here without dealing.
            if (answer == platform::MessageAnswer::Yes) startNewGame();
            return;
        }
        rules::services().messageBox(g.seatName(static_cast<lanvorn::Seat>(g.roundFirstBanker)) +
                                         "报圈：现在开始 [" + g.roundName + "]",
                                     "报圈：", platform::MessageButtons::Ok,
                                     platform::MessageIcon::Information);
    }
    // advanceRound zeroed this, so the first game of a new round is numbered 1.
    ++g.roundGameNumber;
    placeBankerIcon(g.bankerSeat);
    g.leaderSeat = g.bankerSeat;
    say(pane::narration,
        "准备开始" + g.roundName + "第" + platform::chineseNumeral(g.roundGameNumber) + "局");
    showGameCaption();
    shuffleDeck(false);
    say(pane::narration, "电脑正在发牌中，请休息片刻……");
    if (g.animatedDealing == 1)
        startAnimatedDeal();
    else
        dealAllCards();
}

// Does nothing under the call-the-bank-each-game rule, so the round and its game count stay as
// they are.
void advanceRound() {
    auto& g = globals();
    if (g.ruleCallBankEachGame == 1) return;
    g.roundGameNumber = 0;
    g.currentRound = g.currentRound % kRoundCount + 1;
    g.roundName = roundNameOf(g.currentRound);
}

}  // namespace table
