// Applying a login: the account, the table's caption, status bar and menu, the points and the
// player's profile.
#include <QAction>
#include <QLabel>

#include "players/login_dialog.h"
#include "players/player_profile.h"
#include "players/player_record.h"
#include "rules/game_services.h"
#include "rules/scoring.h"
#include "state/global_state.h"
#include "table/main_window.h"
#include "table/presentation.h"
#include "table/saved_settings.h"
#include "table/status_bar.h"

namespace players {

using lanvorn::globals;
namespace pane = rules::pane;

namespace {

// A guest gets 10 points for each of the three seats and a rule base of 1 point.
constexpr int kGuestPoints = 10;
constexpr int kGuestBasePoints = 1;
constexpr int kLoggedInIcon = 1;
constexpr int kGuestIcon = 4;
constexpr const char* kBuyPointsItem = "虚拟vu币(&D.)";

// The program folder: the one that holds game.ini.
std::string programFolder() {
    const std::string& ini = globals().gameIniPath;
    const auto slash = ini.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : ini.substr(0, slash);
}

table::StatusBar* statusBar() {
    auto* window = table::MainWindow::instance();
    return window ? window->statusBar1() : nullptr;
}

void setPaneIcon(int picture) {
    if (auto* bar = statusBar()) bar->setPanePicture(pane::loggedInIcon, picture);
}

// The menu item is found by its caption text. When the item or the window is missing, nothing
// happens.
void enableBuyPoints(bool enabled) {
    if (auto* window = table::MainWindow::instance()) {
        if (QAction* item = window->menuItem(QString::fromUtf8(kBuyPointsItem))) item->setEnabled(enabled);
    }
}

}  // namespace

// A guest logs in under kGuestName, so every guest shares one record and one user ini file, since
// both paths are derived from the name.
void applyLogin() {
    auto& g = globals();
    auto* window = table::MainWindow::instance();
    if (g.loggedIn == 0) g.playerName = kGuestName;
    g.recordPath = recordPathFor(g.playerName);
    g.userIniPath = programFolder() + "/user/" + g.playerName + ".ini";
    if (auto* bar = statusBar()) bar->repaint();

    if (window != nullptr) {
        if (QLabel* east = window->nameLabel(1)) {
            east->setTextFormat(Qt::PlainText);
            east->setText(QString::fromStdString(g.playerName));
        }
        window->setWindowTitle(QString::fromStdString("Lanvorn V6.4【" + g.playerName + "】"));
    }
    if (g.loggedIn == 1) {
        g.guestPointsExhausted = 0;
        g.eastName = g.playerName;
        g.scoreTable[1][1] = g.playerName;
        table::showStatusText(pane::narration, "欢迎" + g.eastName + "进入Lanvorn V6.4游戏世界！");
        setPaneIcon(kLoggedInIcon);
        enableBuyPoints(true);
        table::showStatusText(pane::playerName, g.eastName);
    } else {
        g.scoreTable[1][1] = kGuestName;
        g.eastName = kGuestName;
        enableBuyPoints(false);
        setPaneIcon(kGuestIcon);
        // The guest's three record fields are set to 10 here and copied into the seats' points
        // just below.
        g.recordEastPoints = g.recordNorthPoints = g.recordWestPoints = kGuestPoints;
        table::showStatusText(pane::humanMessages, "获得临时点数" + std::to_string(kGuestPoints) + "点！");
        table::showStatusText(pane::narration, "欢迎进入Lanvorn V6.4游戏世界！");
        table::showStatusText(pane::playerName, "未登录");
    }
    g.seatPoints[1] = g.recordEastPoints;
    g.seatPoints[2] = g.recordNorthPoints;
    g.seatPoints[3] = g.recordWestPoints;
    table::showStatusText(pane::ownPoints, std::to_string(g.seatPoints[1]) + "点");
    // Rows 1..3 of the score table hold the seats, and column 5 holds each seat's total.
    for (std::size_t r = 1; r <= 3; ++r) g.scoreTable[r][5] = rules::totalText(g.seatPoints[r]);

    table::beginProfileLogin();
    {
        // One read of the profile for the five loaders, one write of the defaults they add.
        ProfileBatch batch;
        loadRuleOptions();
        loadSoundOptions();
        loadCardBack();
        loadNicknames();
        loadPortraits();
    }
    // A profile that cannot be saved is told now, once, whether or not the login wrote to it.
    table::checkProfileAtLogin();
    // This comes after the loaders, since a guest's base points must be 1 whatever loadRuleOptions
    // read from the profile.
    if (g.loggedIn == 0) g.ruleBasePoints = kGuestBasePoints;
    if (auto* bar = statusBar()) bar->repaint();
}

}  // namespace players
