// The score board: its cells and portraits, and what closing it with 确定 does.
#include "players/score_board.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "players_fixture.h"
#include "table/dialog_hooks.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/picture_panel.h"

namespace {

using platform::MessageAnswer;
using players_test::PlayersTest;

// The offer made on closing to a logged-in player with few points; the cases show that 50 points
// get it and 51 do not.
constexpr const char* kOffer = "你的点数快用完了，你需要买点吗？";

class ScoreBoardTest : public PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        // The top-up hook is replaced by a counter, so a test can count how often the top-up would
        // open without showing it; TearDown clears the hook before this fixture is gone.
        table::setBuyPointsOpener([this] { ++topUps; });
    }
    void TearDown() override {
        table::setBuyPointsOpener({});
        PlayersTest::TearDown();
    }
    // Each call builds a new board, so anything that must last from one close to the next has to
    // live in the globals.
    void closeWithOk() {
        players::ScoreBoardWindow board;
        board.show();
        // Clicking 关闭 runs the guest and top-up checks, which EscapeSkipsTheChecks shows Escape
        // does not.
        QTest::mouseClick(board.findChild<QPushButton*>("关闭"), Qt::LeftButton);
        EXPECT_FALSE(board.isVisible());
    }
    int topUps = 0;
};

TEST_F(ScoreBoardTest, ShowsTheScoreTableAndTheGameCount) {
    auto& g = lanvorn::globals();
    g.gamesPlayed = 7;
    const char* rows[3][5] = {{"<b>甲</b>", "2", "3翻", "￥:80", "∑￥:968"},
                              {"贵夫人", "1", "", "￥:-40", "∑￥:848"},
                              {"老九", "0", "", "￥:-40", "∑￥:848"}};
    for (std::size_t r = 1; r <= 3; ++r)
        for (std::size_t c = 1; c <= 5; ++c) g.scoreTable[r][c] = rows[r - 1][c - 1];
    players::ScoreBoardWindow board;
    EXPECT_EQ(board.windowTitle(), "游戏积分：");
    EXPECT_EQ(board.size(), players_test::clientSize(384, 227));
    EXPECT_EQ(board.findChild<QLabel*>("局数标签")->text(), "7");
    QTreeWidget* list = board.reportList();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->headerItem()->text(3), "该局点数");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(list->topLevelItem(r)->text(c).toStdString(), rows[r][c]);
}

TEST_F(ScoreBoardTest, NoRowLooksChosen) {
    // A list with the focus marks its current row: the board is read, nothing is chosen in it.
    players::ScoreBoardWindow board;
    board.show();
    // Focus arrives through the event loop, so the test waits for the board to be exposed and then
    // briefly after activating it before reading focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    board.activateWindow();
    QTest::qWait(10);
    QTreeWidget* list = board.reportList();
    EXPECT_FALSE(list->hasFocus());
    EXPECT_EQ(list->currentItem(), nullptr);
}

TEST_F(ScoreBoardTest, ClosingChecksTheGuestAndOffersATopUpOnce) {
    auto& g = lanvorn::globals();
    // The cases run in order on shared globals, and buyOfferShown is never reset: "second board"
    // at 10 points gets no offer because the case before it already showed one, so topUps stays at
    // 1.
    const struct {
        const char* title;
        int loggedIn;
        int points;
        std::optional<MessageAnswer> offer;  // nullopt: no offer
        bool guestMessage;
        int topUps;
    } cases[] = {
        {"guest at 0", 0, 0, std::nullopt, true, 0},
        {"guest at 1", 0, 1, std::nullopt, false, 0},
        {"player at 51", 1, 51, std::nullopt, false, 0},
        {"player at 50, Yes", 1, 50, MessageAnswer::Yes, false, 1},
        {"second board", 1, 10, std::nullopt, false, 1},
    };
    g.eastName = "甲";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        g.loggedIn = c.loggedIn;
        g.seatPoints[1] = c.points;
        // Only the guest flag is cleared for each case; the offer flag carries over on purpose to
        // the last case.
        g.guestPointsExhausted = 0;
        if (c.guestMessage) {
            prompts
                ->expectMessage(
                    "你没有登录到游戏，且赠与点数已经用完。请登录到vu游戏世界！\r\n谢谢你使用vu游戏！",
                    MessageAnswer::Ok)
                .caption("登录提示！");
        }
        if (c.offer)
            prompts->expectMessage(kOffer, *c.offer)
                .caption("甲买点提示：")
                .buttons(platform::MessageButtons::YesNo);
        closeWithOk();
        // A guest at 0 points gets the message and the flag; a guest at 1 point gets neither.
        EXPECT_EQ(g.guestPointsExhausted, c.guestMessage ? 1 : 0);
        EXPECT_EQ(topUps, c.topUps);
    }
    // The one offer shown leaves the flag at 1.
    EXPECT_EQ(g.buyOfferShown, 1);
}

TEST_F(ScoreBoardTest, NoClosesTheOfferForTheRun) {
    auto& g = lanvorn::globals();
    g.loggedIn = 1;
    g.seatPoints[1] = 50;
    // One offer is expected and answered No, so the second close must show none: No ends the offer
    // for the rest of the run just as a shown offer does.
    prompts->expectMessage(kOffer, MessageAnswer::No);
    closeWithOk();
    closeWithOk();
    EXPECT_EQ(topUps, 0);
}

TEST_F(ScoreBoardTest, EscapeSkipsTheChecks) {
    auto& g = lanvorn::globals();
    // A guest at 0 points would get the login message on closing with the button; Escape hides the
    // board without setting guestPointsExhausted.
    g.loggedIn = 0;
    g.seatPoints[1] = 0;
    players::ScoreBoardWindow board;
    board.show();
    QTest::keyClick(&board, Qt::Key_Escape);
    EXPECT_FALSE(board.isVisible());
    EXPECT_EQ(g.guestPointsExhausted, 0);
}

TEST_F(ScoreBoardTest, RowsShowTheTablesCurrentPortraits) {
    table::MainWindow window;
    QPixmap red(34, 34);
    red.fill(Qt::red);
    // Seat 2's portrait appears in row index 1, the second row of the list.
    window.portrait(2)->setPicture(red);
    players::ScoreBoardWindow board;
    const QImage icon = board.reportList()->topLevelItem(1)->icon(0).pixmap(32, 32).toImage();
    EXPECT_EQ(icon.pixelColor(16, 16), QColor(Qt::red));
}

TEST_F(ScoreBoardTest, CustomSchemeWithoutItsPictureShowsTheTablesPicture) {
    table::MainWindow window;
    auto& g = lanvorn::globals();
    g.backgroundScheme = 4;
    // Scheme 4 takes its picture from jidianformimage; an empty path makes the board fall back to
    // the table's client-area picture, set green below so the fallback is visible.
    platform::writeIni(g.gameIniPath, "backdinyi", "jidianformimage", "");
    QPixmap green(8, 8);
    green.fill(Qt::green);
    window.clientArea()->setPicture(green);
    players::ScoreBoardWindow board;
    EXPECT_EQ(board.palette().brush(QPalette::Window).texture().toImage().pixelColor(1, 1),
              QColor(Qt::green));
}

// The custom picture of the score board is read as every picture file is: through the one size
// limit, and kept only as far as the window shows it.
TEST_F(ScoreBoardTest, TheCustomPictureIsKeptAsFarAsTheWindowShowsItWithinTheSizeLimit) {
    table::MainWindow window;
    auto& g = lanvorn::globals();
    g.backgroundScheme = 4;
    // The 1600x1200 picture is larger than the board, so a texture of the board's own size shows
    // the picture is kept only as far as the window shows it.
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(QColor(20, 90, 160));
    ASSERT_TRUE(photo.save(dir.path() + "/photo.png"));
    platform::writeIni(g.gameIniPath, "backdinyi", "jidianformimage", folder + "/photo.png");
    {
        players::ScoreBoardWindow board;
        const QPixmap shown = board.palette().brush(QPalette::Window).texture();
        EXPECT_EQ(shown.size(), board.size());
        EXPECT_EQ(shown.toImage().pixelColor(1, 1), QColor(20, 90, 160));
    }
    // Past the limit (the same picture with bytes after its end): the table's picture instead.
    const std::string padded = platform::readWholeFile(folder + "/photo.png").value() +
                               std::string(platform::kMaxPictureBytes, '\0');
    // Appending kMaxPictureBytes zero bytes leaves the image decodable but pushes the file past
    // the limit, whatever its first size was.
    ASSERT_TRUE(platform::writeFileAtomically(folder + "/photo.png", padded));
    QPixmap green(8, 8);
    green.fill(Qt::green);
    window.clientArea()->setPicture(green);
    players::ScoreBoardWindow board;
    EXPECT_EQ(board.palette().brush(QPalette::Window).texture().toImage().pixelColor(1, 1),
              QColor(Qt::green));
}

}  // namespace
