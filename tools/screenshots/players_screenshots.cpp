// The login (first start, and with names listed) and the score board, each shown over the table
// and the whole screen saved: login_first_start.png, login_names.png, score_board.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QTest>

#include "platform/ini_file.h"
#include "players/login_dialog.h"
#include "players/players_fixture.h"
#include "players/score_board.h"
#include "shot_folder.h"
#include "table/main_window.h"

namespace {

// Fixture that runs the players' test setup and then opens the main window at the screen origin,
// so each dialog is pictured over the table.
class Screenshots : public players_test::PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        window = std::make_unique<table::MainWindow>();
        window->move(0, 0);
        window->show();
    }
    // Shows and raises the widget and waits 300 ms for it to paint, then grabs the whole primary
    // screen (window id 0), not just the widget. A failed save only marks the case failed and
    // names the picture.
    void snap(QWidget& w, const char* name) {
        w.show();
        w.raise();
        QTest::qWait(300);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(screenshots::shotFolder() + "/" +
                                                                         name + ".png"))
            << name;
    }
    std::unique_ptr<table::MainWindow> window;
};

TEST_F(Screenshots, Login) {
    players::LoginDialog first;
    snap(first, "login_first_start");
    first.loginAsGuest();
    // Three names are written to the game ini under keys name0 to name2, so the second dialog has
    // entries that the first one, taken before any were written, did not.
    const char* names[] = {"甲", "老王", "Player"};
    for (int n = 0; n < 3; ++n)
        platform::writeIni(lanvorn::globals().gameIniPath, "username", "name" + std::to_string(n), names[n]);
    players::LoginDialog listed;
    // Opening the combo box's popup makes the listed names visible in the picture.
    listed.nameBox()->showPopup();
    snap(listed, "login_names");
    listed.loginAsGuest();
}

TEST_F(Screenshots, ScoreBoard) {
    auto& g = lanvorn::globals();
    g.gamesPlayed = 3;
    const char* rows[3][5] = {{"甲", "2", "2翻", "￥:80", "∑￥:948"},
                              {"贵夫人", "1", "", "￥:-40", "∑￥:848"},
                              {"老九", "0", "", "￥:-40", "∑￥:804"}};
    // scoreTable is used from index 1 in both directions, so rows[0][0] lands in scoreTable[1][1].
    for (std::size_t r = 1; r <= 3; ++r)
        for (std::size_t c = 1; c <= 5; ++c) g.scoreTable[r][c] = rows[r - 1][c - 1];
    players::ScoreBoardWindow board;
    snap(board, "score_board");
    board.reject();
}

}  // namespace
