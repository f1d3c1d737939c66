// The account windows on the real table: the login at the first activation, the score board
// from its menu item, and the record rewritten after a scored hand.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "players/account_wiring.h"
#include "players/login_dialog.h"
#include "players/player_record.h"
#include "players/score_board.h"
#include "rules/scoring.h"
#include "table/dialog_hooks.h"
#include "table/startup_fixture.h"
#include "table/status_bar.h"
#include "table/table_services.h"

namespace {

class AccountWindowTest : public startup_test::StartupTest {
  protected:
    // The failure handler turns a prompt mismatch into a test failure instead of a throw, since
    // prompts here arise inside Qt modal loops. The account hooks need the pass phrase written to
    // deploy.ini before they are installed.
    void SetUp() override {
        StartupTest::SetUp();
        prompts->setFailureHandler([](const std::string& why) { ADD_FAILURE() << why; });
        touch("deploy.ini", "[record]\npassphrase=abcdef12345\n");
        players::setHashLimits(players::minimumHashLimits());
        ASSERT_TRUE(players::installAccountHooks(folder));
        rules::setServices(&services);
    }
    // Clears the services pointer before the `services` member is destroyed, and drops the hooks
    // so later tests do not reach this fixture's windows.
    void TearDown() override {
        rules::setServices(nullptr);
        table::setLoginDialogOpener({});
        table::setScoreBoardOpener({});
        table::setPlayerRecordWriter({});
        StartupTest::TearDown();
    }
    // Runs `act` on the next modal window that opens, from inside its loop.
    template <class Window>
    void onNextModal(std::function<void(Window&)> act) {
        // The zero-delay timer runs only once an event loop turns. Here that is the modal loop of
        // the window opened next, so this must be called before the code that opens it.
        QTimer::singleShot(0, [act] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (window == nullptr) {
                ADD_FAILURE() << "no modal window";
                return;
            }
            act(*window);
        });
    }
    // Buttons are found by object name, and the dialogs name them by their captions.
    void click(QWidget& window, const char* name) { window.findChild<QPushButton*>(name)->click(); }

    table::TableServices services;
};

// Cancelling the login leaves a guest: guest title, "未登录" in the status bar, a locked menu item,
// and the guest and default names on the labels.
TEST_F(AccountWindowTest, TheFirstActivationOpensTheLoginAndAppliesIt) {
    table::MainWindow& table = start();
    // A first start shows a welcome before the login; any text is accepted.
    prompts->expectAnyMessage(platform::MessageAnswer::Ok);  // the welcome of a first start
    bool opened = false;
    onNextModal<players::LoginDialog>([&](players::LoginDialog& login) {
        opened = true;
        click(login, "取消");
    });
    table::showWelcomeAndLogin(table);
    EXPECT_TRUE(opened);
    EXPECT_EQ(table.windowTitle(), "Lanvorn V6.4【访客】");
    EXPECT_EQ(table.statusBar1()->paneText(2), "未登录");
    EXPECT_EQ(table.statusBar1()->panePicture(1), 4);
    EXPECT_EQ(table.statusBar1()->paneText(4), "10点");
    EXPECT_FALSE(table.menuItem("虚拟vu币(&D.)")->isEnabled());
    EXPECT_EQ(table.nameLabel(1)->text(), "访客");
    EXPECT_EQ(table.nameLabel(2)->text(), "贵夫人");
}

TEST_F(AccountWindowTest, ARegisteredPlayerSeesTheBoardAndAScoredHandRewritesTheRecord) {
    table::MainWindow& table = start();
    prompts->expectAnyMessage(platform::MessageAnswer::Ok);
    onNextModal<players::LoginDialog>([&](players::LoginDialog& login) {
        // The name looks like markup, so the name label must show it as plain text.
        login.nameBox()->setEditText("甲&amp;");
        login.confirmLogin();
    });
    table::showWelcomeAndLogin(table);
    auto& g = lanvorn::globals();
    ASSERT_EQ(g.loggedIn, 1);
    EXPECT_EQ(table.nameLabel(1)->textFormat(), Qt::PlainText);
    EXPECT_EQ(table.statusBar1()->panePicture(1), 1);
    EXPECT_TRUE(table.menuItem("虚拟vu币(&D.)")->isEnabled());

    bool shown = false;
    onNextModal<players::ScoreBoardWindow>([&](players::ScoreBoardWindow& board) {
        shown = true;
        click(board, "关闭");
    });
    table.menuItem("查看积分(&N.)")->trigger();
    EXPECT_TRUE(shown);

    // East wins a hand of 16 plain cards: the board opens from the rule engine, the record follows.
    g.pile(lanvorn::eastWon).kinds.assign(16, 5);
    rules::scoreHand(1);
    const std::int32_t points = g.seatPoints[1];
    EXPECT_NE(points, 888);
    // Reloads the record from disk so that the comparisons prove the scored hand rewrote it, not
    // just the globals.
    g.recordPath = players::recordPathFor(g.playerName);
    players::loadPlayerRecord();
    EXPECT_EQ(g.recordEastPoints, points);
    EXPECT_EQ(g.recordNorthPoints, g.seatPoints[2]);
}

}  // namespace
