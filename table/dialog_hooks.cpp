// The players' windows behind the table's menu items and buttons.
#include "table/dialog_hooks.h"

#include "platform/prompter.h"
#include "state/global_state.h"
#include "table/main_window_handlers.h"

namespace table {

namespace {

// Each member stays empty until its setter runs, and a later set replaces the earlier callable.
struct Hooks {
    std::function<void()> scoreBoard;
    std::function<void()> buyPoints;
    std::function<void()> passwordDialog;
    std::function<void()> rulesDialog;
    std::function<bool()> recordWriter;
};
// A function-local static, so the hooks exist on first use, whichever setter or opener comes
// first.
Hooks& hooks() {
    static Hooks h;
    return h;
}

// An empty hook is a no-op, so the table keeps working with no window installed.
void run(const std::function<void()>& hook) {
    if (hook) hook();
}

// Compared with seatPoints[1]: at 100 points the top-up opens directly, while at 101 the player is
// asked first.
constexpr int kBuyAtOnceLimit = 100;  // points at or under which the top-up opens without asking

}  // namespace

void setScoreBoardOpener(std::function<void()> opener) { hooks().scoreBoard = std::move(opener); }
void setBuyPointsOpener(std::function<void()> opener) { hooks().buyPoints = std::move(opener); }
void setPasswordDialogOpener(std::function<void()> opener) { hooks().passwordDialog = std::move(opener); }
void setRulesDialogOpener(std::function<void()> opener) { hooks().rulesDialog = std::move(opener); }
void setPlayerRecordWriter(std::function<bool()> writer) { hooks().recordWriter = std::move(writer); }

void openScoreBoardWindow() { run(hooks().scoreBoard); }
void openBuyPointsDialog() { run(hooks().buyPoints); }
// With no writer set the answer is false, the same as a failed write.
bool writePlayerRecordNow() { return hooks().recordWriter ? hooks().recordWriter() : false; }

void openScoreBoard() { openScoreBoardWindow(); }

// Any answer but Yes, including closing the box, returns without opening the dialog.
void openBuyPoints() {
    if (lanvorn::globals().seatPoints[1] > kBuyAtOnceLimit &&
        platform::prompter().messageBox("您还有较多的积分，您真的需要买点吗？", platform::kDefaultCaption,
                                        platform::MessageButtons::YesNo,
                                        platform::MessageIcon::Information) != platform::MessageAnswer::Yes) {
        return;
    }
    openBuyPointsDialog();
}

// Only a loggedIn of exactly 1 reaches the password hook; any other value tells the player and
// stops.
void openPasswordDialog() {
    if (lanvorn::globals().loggedIn != 1) {
        platform::tell("您没有登录到vu游戏，因此没有建立您的密码！");
        return;
    }
    run(hooks().passwordDialog);
}

// Both entry points open the same rules hook.
void openRulesFromButton() { run(hooks().rulesDialog); }
void openRulesFromMenu() { run(hooks().rulesDialog); }

}  // namespace table
