// The bank call.
#include "table/bank_call.h"

#include "platform/numbers.h"
#include "platform/pause.h"
#include "platform/random.h"
#include "rules/game_services.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/card_pictures.h"
#include "table/dealing.h"
#include "table/led_display.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/presentation.h"
#include "table/prompt_hooks.h"

namespace table {

using lanvorn::globals;

namespace {

constexpr int kDeckSize = 84;
constexpr int kRaise = 40;            // pixels the drawn card stands out of the deck
constexpr int kBankCallPause = 2000;  // ms the drawn face stays shown

}  // namespace

lanvorn::Seat bankerForKind(lanvorn::CardKind kind) {
    switch (kind) {
        case 2:  // 红拾, 高高, 长二, 梅子, 和牌, 叫鸡, 二五
        case 3:
        case 4:
        case 5:
        case 7:
        case 11:
        case 12:
            return lanvorn::seat::east;
        case 1:  // 斧头, 一四, 拐子, 人牌, 地牌, 胖八, 三五
        case 8:
        case 9:
        case 10:
        case 13:
        case 14:
        case 15:
            return lanvorn::seat::north;
        default:  // 猫猫, 中三, 天牌, 红九, 弯边 and the two unnamed kinds
            return lanvorn::seat::west;
    }
}

std::string gameCaption() {
    const auto& g = globals();
    if (g.ruleBankRotates == 1)
        return "Lanvorn V6.4    【" + g.roundName + "第" + platform::chineseNumeral(g.roundGameNumber) +
               "局】";
    return "Lanvorn V6.4   【叫庄第" + platform::chineseNumeral(g.gamesPlayed) + "局】";
}

void showGameCaption() {
    if (MainWindow* window = MainWindow::instance())
        window->setWindowTitle(QString::fromStdString(gameCaption()));
}

void callTheBank() {
    auto& g = globals();
    // Only a full deck waits for the call; the button is hidden otherwise.
    if (g.bankCallGuard == 1 || g.deckKinds().size() != kDeckSize || g.deckUnits().size() != kDeckSize)
        return;
    g.bankCallGuard = 1;
    destroyNoticePopup();
    MainWindow* window = MainWindow::instance();

    platform::random().reseed();
    const auto kind =
        static_cast<lanvorn::CardKind>(platform::random().between(0, 1000) % lanvorn::kKindCount);
    const int position = platform::random().between(1, kDeckSize);
    // The drawn kind's face, not the face of the card that lies there.
    CardControl* card = toCardControl(g.deckUnits()[static_cast<std::size_t>(position - 1)]);
    if (card != nullptr) {
        card->move(card->x(), card->y() - kRaise);
        card->setPicture(verticalCardPicture(kind + 1));
        card->repaint();
    }
    const lanvorn::Seat banker = bankerForKind(kind);
    showStatusText(rules::pane::narration, g.seatName(banker) + "坐庄。");
    g.bankerSeat = banker;
    if (window != nullptr) window->callBankButton()->hide();
    placeBankerIcon(banker);
    g.roundFirstBanker = banker;

    platform::pause(kBankCallPause);

    if (card != nullptr) {
        card->setPicture(verticalCardBack());
        card->repaint();
        card->move(card->x(), card->y() + kRaise);
    }
    g.leaderSeat = g.bankerSeat;
    showGameCaption();
    showStatusText(rules::pane::narration, "电脑正在发牌中，请休息片刻……");
    // Off before the deal: an instant deal can run on into the next hand, whose shuffle shows
    // and enables 叫庄 again for that hand's call.
    if (window != nullptr) window->callBankButton()->setEnabled(false);
    if (g.animatedDealing == 1)
        startAnimatedDeal();
    else
        dealAllCards();
}

}  // namespace table
