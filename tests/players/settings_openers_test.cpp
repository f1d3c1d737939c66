// The settings windows opened from the real table: the rules button and menu item, the password
// item (or the guest's message), and the top-up item at 100 and at 150 points.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "account_fixture.h"
#include "players/score_board.h"
#include "players/settings_wiring.h"
#include "table/dialog_hooks.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/status_bar.h"

namespace settings_test {
namespace {

using lanvorn::globals;

class SettingsOpenersTest : public AccountTest {
  protected:
    void SetUp() override {
        AccountTest::SetUp();
        // Wires the real dialogs into the table's hooks; TearDown clears all three so later tests
        // do not open them.
        players::installSettingsOpeners();
    }
    void TearDown() override {
        table::setRulesDialogOpener({});
        table::setPasswordDialogOpener({});
        table::setBuyPointsOpener({});
        AccountTest::TearDown();
    }

    // Runs a choice of the table and returns the class of the modal window it opened ("" none);
    // `inside` acts on that window, which is then closed with Esc unless it closed itself.
    std::string opened(const std::function<void()>& choose,
                       const std::function<void(QWidget&)>& inside = {}) {
        std::string name;
        // A zero timer fires inside the modal loop that choose() starts, where the new window is
        // the active modal widget; if nothing modal opens, it fires from processEvents below and
        // finds nothing.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            // className includes the namespace, hence names such as "players::RulesDialog".
            name = modal->metaObject()->className();
            if (inside) inside(*modal);
            // Esc is sent only if the window is still visible, because `inside` may already have
            // closed it, for example by clicking 买点.
            if (modal->isVisible()) QTest::keyClick(modal, Qt::Key_Escape);
        });
        choose();
        // Runs the timer here when choose() opened no modal loop, so the lambda runs while `name`
        // and its other captures still exist.
        QCoreApplication::processEvents();
        return name;
    }
    void chooseItem(const char* caption) { window.menuItem(QString::fromUtf8(caption))->trigger(); }

    table::MainWindow window;
};

TEST_F(SettingsOpenersTest, TheRulesButtonAndMenuItemOpenTheRules) {
    EXPECT_EQ(opened([&] { unit<table::PictureButton>(window, "选项设置")->click(); }),
              "players::RulesDialog");
    EXPECT_EQ(opened([&] { chooseItem("游戏规则...(&O.)"); }), "players::RulesDialog");
}

TEST_F(SettingsOpenersTest, ThePasswordItemOpensForAPlayerAndTellsTheGuest) {
    logIn("abc");
    EXPECT_EQ(opened([&] { chooseItem("修改密码...(&M.)"); }), "players::PasswordDialog");
    // A guest gets the message and no dialog, so opened returns "".
    globals().loggedIn = 0;
    prompts->expectMessage("您没有登录到vu游戏，因此没有建立您的密码！", platform::MessageAnswer::Ok)
        .icon(platform::MessageIcon::Information);
    EXPECT_EQ(opened([&] { chooseItem("修改密码...(&M.)"); }), "");
}

TEST_F(SettingsOpenersTest, TheTopUpOpensAtOnceAtAHundredAndAsksAboveIt) {
    constexpr const char* kQuestion = "您还有较多的积分，您真的需要买点吗？";
    // At 100 points the top-up opens directly; at 150 the question comes first, where No opens
    // nothing and Yes opens the dialog.
    logIn("pw", 100);
    EXPECT_EQ(opened([&] { chooseItem("虚拟vu币(&D.)"); }), "players::BuyPointsDialog");
    logIn("pw", 150);
    prompts->expectMessage(kQuestion, platform::MessageAnswer::No).buttons(platform::MessageButtons::YesNo);
    EXPECT_EQ(opened([&] { chooseItem("虚拟vu币(&D.)"); }), "");
    prompts->expectMessage(kQuestion, platform::MessageAnswer::Yes).buttons(platform::MessageButtons::YesNo);
    EXPECT_EQ(opened([&] { chooseItem("虚拟vu币(&D.)"); }), "players::BuyPointsDialog");
}

// A top-up from the menu shows the new points in pane 4.
TEST_F(SettingsOpenersTest, ATopUpShowsThePointsInTheStatusBar) {
    // 40 points plus the 300 typed give the 340 in the message and in pane 4.
    logIn("pw", 40);
    prompts->expectMessage("买点成功，你现在的点数是【340】点。", platform::MessageAnswer::Ok);
    const std::string name = opened([&] { chooseItem("虚拟vu币(&D.)"); },
                                    [](QWidget& dialog) {
                                        // The password typed has to match the one given to logIn.
                                        QTest::keyClicks(unit<QLineEdit>(dialog, "确认密码"), "pw");
                                        unit<QLineEdit>(dialog, "点数")->selectAll();
                                        QTest::keyClicks(unit<QLineEdit>(dialog, "点数"), "300");
                                        click(dialog, "买点");
                                    });
    EXPECT_EQ(name, "players::BuyPointsDialog");
    EXPECT_EQ(window.statusBar1()->paneText(4).toStdString(), "340点");
    EXPECT_EQ(globals().seatPoints[1], 340);
}

// The score board's offer to a player low on points opens the top-up at once.
TEST_F(SettingsOpenersTest, TheScoreBoardOfferOpensTheTopUp) {
    logIn("pw", 30);
    prompts->expectMessage("你的点数快用完了，你需要买点吗？", platform::MessageAnswer::Yes)
        .caption("甲买点提示：");
    std::string topUp;
    const std::string board = opened([] { players::showScoreBoard(); },
                                     [&](QWidget& scoreBoard) {
                                         // Queued before the click, so it fires inside the modal
                                         // loop of the top-up that closing the board opens,
                                         // records that window's class and closes it with Esc.
                                         QTimer::singleShot(0, [&] {
                                             if (QWidget* modal = QApplication::activeModalWidget()) {
                                                 topUp = modal->metaObject()->className();
                                                 QTest::keyClick(modal, Qt::Key_Escape);
                                             }
                                         });
                                         click(scoreBoard, "关闭");
                                     });
    EXPECT_EQ(board, "players::ScoreBoardWindow");
    EXPECT_EQ(topUp, "players::BuyPointsDialog");
}

}  // namespace
}  // namespace settings_test
