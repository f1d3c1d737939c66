// The stand-in guest login.
#include "table/guest_login.h"

#include <QAction>
#include <QLabel>

#include "rules/game_services.h"
#include "rules/scoring.h"
#include "state/global_state.h"
#include "table/main_window.h"
#include "table/presentation.h"

namespace table {

namespace {
constexpr std::int32_t kGuestPoints = 10;
constexpr std::int32_t kBasePoints = 10;
constexpr std::int32_t kCardBack = 23;
}  // namespace

void applyStandInGuestLogin(MainWindow& window) {
    auto& g = lanvorn::globals();
    g.loggedIn = 0;
    g.playerName = "访客";
    g.eastName = g.playerName;
    g.northName = "贵夫人";
    g.westName = "老九";
    // Rows 1..3 hold the three seats and index 0 is left alone. Column 5 of a row holds the points
    // text and column 1 the name.
    for (std::size_t s = 1; s <= 3; ++s) {
        g.seatPoints[s] = kGuestPoints;
        g.scoreTable[s][5] = rules::totalText(kGuestPoints);
    }
    // The guest's own name becomes eastName, so row 1 and name label 1 show it.
    g.scoreTable[1][1] = g.eastName;
    g.scoreTable[2][1] = g.northName;
    g.scoreTable[3][1] = g.westName;
    // The profile's default rules: bank called every game, winner keeps it, both give-up rules and
    // both extra-fan rules on, fan not capped.
    g.ruleBankRotates = 0;
    g.ruleCallBankEachGame = 1;
    g.ruleWinnerKeepsBank = 1;
    g.ruleGiveUpWithoutMainCard = 1;
    g.ruleGiveUpFewCards = 1;
    g.ruleMainCardFan = 1;
    g.ruleBankerFan = 1;
    // Cap three is off and no cap is on, so the two cap flags agree.
    g.ruleFanCapThree = 0;
    g.ruleNoFanCap = 1;
    g.ruleBasePoints = kBasePoints;
    g.learningMode = 0;
    // Learning mode is off and the flag is cleared, so the guest's hands are counted.
    g.handNotCounted = 0;
    g.soundEffectsOn = 1;
    g.soundEffectFlags.fill(1);
    // The menu tick is set by hand to match the flags. When no item has this text, only the flags
    // change.
    if (QAction* sounds = window.menuItem(QStringLiteral("音效(&W.)"))) sounds->setChecked(true);
    // The id is stored before the picture is applied, so both agree.
    g.cardBackId = kCardBack;
    applyCardBack(kCardBack);
    window.nameLabel(1)->setText(QString::fromStdString(g.eastName));
    window.nameLabel(2)->setText(QString::fromStdString(g.northName));
    window.nameLabel(3)->setText(QString::fromStdString(g.westName));
    // The title carries the guest's name between the brackets.
    window.setWindowTitle(QString::fromStdString("Lanvorn V6.4【" + g.playerName + "】"));
    showStatusText(rules::pane::narration, "欢迎进入Lanvorn V6.4游戏世界！");
    showStatusText(rules::pane::playerName, "未登录");
    // The message is built from kGuestPoints, so it always matches the points given to each seat.
    showStatusText(rules::pane::humanMessages, "获得临时点数" + std::to_string(kGuestPoints) + "点！");
    showStatusText(rules::pane::ownPoints, std::to_string(kGuestPoints) + "点");
}

}  // namespace table
