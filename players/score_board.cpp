// The score board.
#include "players/score_board.h"

#include <QLabel>
#include <QTreeWidget>

#include "platform/prompter.h"
#include "players/dialog_look.h"
#include "players/window_look.h"
#include "state/global_state.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/picture_button.h"
#include "ui_score_board.h"

namespace players {

using lanvorn::globals;

namespace {

// Each seat's portrait is shrunk to this square for its row's icon.
constexpr int kPortraitSize = 32;
constexpr int kLowPoints = 50;  // a registered player at or under this is offered a top-up

}  // namespace

ScoreBoardWindow::ScoreBoardWindow(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ScoreBoardWindow>()) {
    ui_->setupUi(this);
    takeFrameOff(*this);
    move(50, 50);
    connect(ui_->关闭, &QPushButton::clicked, this, &ScoreBoardWindow::closeScoreBoard);
    initScoreBoard();
}

ScoreBoardWindow::~ScoreBoardWindow() = default;

QTreeWidget* ScoreBoardWindow::reportList() const { return ui_->积分; }

void ScoreBoardWindow::initScoreBoard() {
    const auto& g = globals();
    // The number of games is shown apart from the rows.
    ui_->局数标签->setText(QString::number(g.gamesPlayed));
    applySchemeBackground(*this, "jidianformimage");
    auto* window = table::MainWindow::instance();
    // Three rows of 32 x 32 portraits and five columns fit the list without scrolling.
    QTreeWidget* list = ui_->积分;
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Five fixed widths that together make 360 pixels; with both scroll bars off, a wider text is
    // cut rather than scrolled.
    const int widths[5] = {104, 52, 52, 72, 80};
    for (int c = 0; c < 5; ++c) list->setColumnWidth(c, widths[c]);
    // Rows 0 to 2 show seats 1 to 3; both scoreTable indices are 1-based, so cell [r+1][c+1] fills
    // column c.
    for (int r = 0; r < 3; ++r) {
        auto* row = new QTreeWidgetItem(ui_->积分);
        // Without a main window or a portrait for the seat, the row simply has no icon.
        if (window != nullptr) {
            if (table::PictureButton* portrait = window->portrait(r + 1)) {
                row->setIcon(
                    0, QIcon(portrait->picture().scaled(kPortraitSize, kPortraitSize, Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation)));
            }
        }
        for (int c = 0; c < 5; ++c) {
            row->setText(c,
                         QString::fromStdString(
                             g.scoreTable[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c + 1)]));
        }
    }
}

void ScoreBoardWindow::closeScoreBoard() {
    auto& g = globals();
    // The board closes first, so the message or the top-up window opens on the bare table.
    accept();
    // A guest whose seat-1 points are at or below zero is told, and the exhausted flag is left for
    // other code to act on.
    if (g.loggedIn == 0 && g.seatPoints[1] <= 0) {
        platform::tell("你没有登录到游戏，且赠与点数已经用完。请登录到vu游戏世界！\r\n谢谢你使用vu游戏！",
                       "登录提示！");
        g.guestPointsExhausted = 1;
    } else if (g.loggedIn == 1 && g.seatPoints[1] <= kLowPoints && g.buyOfferShown == 0) {
        const bool buy = platform::prompter().messageBox(
                             "你的点数快用完了，你需要买点吗？", g.eastName + "买点提示：",
                             platform::MessageButtons::YesNo,
                             platform::MessageIcon::Information) == platform::MessageAnswer::Yes;
        g.buyOfferShown = 1;
        if (buy) table::openBuyPoints();
    }
}

void showScoreBoard() {
    ScoreBoardWindow board(table::MainWindow::instance());
    board.exec();
}

}  // namespace players
