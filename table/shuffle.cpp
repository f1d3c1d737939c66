// Building, shuffling and laying out the deck.
#include "table/shuffle.h"

#include "platform/pause.h"
#include "platform/random.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/deal_controls.h"
#include "table/led_display.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/presentation.h"
#include "table/prompt_hooks.h"

namespace table {

using lanvorn::globals;

namespace {

constexpr int kDeckSize = 84;
constexpr int kSwaps = 420;
constexpr int kShuffleDonePause = 1000;  // ms the notice stays when the deal follows at once
constexpr int kDeckSpacing = 4;          // each card lies this many pixels left of the one before

// A deck position 1..84: 1..10000 modulo 85, drawn again while it gives 0.
int drawPosition() {
    // Modulo 85 gives 0..84, and 0 is drawn again, so each position is 1..84; for example 170
    // gives 0 and is redrawn, while 171 gives 1.
    int position = 0;
    while (position == 0) position = platform::random().between(1, 10000) % (kDeckSize + 1);
    return position;
}

}  // namespace

std::vector<lanvorn::CardKind> shuffledDeckKinds() {
    std::vector<lanvorn::CardKind> kinds(kDeckSize);
    for (int i = 0; i < kDeckSize; ++i)
        kinds[static_cast<std::size_t>(i)] = static_cast<lanvorn::CardKind>(i % lanvorn::kKindCount);
    // The generator is reseeded once per shuffle, before any position is drawn, so every hand gets
    // a fresh sequence of swaps.
    platform::random().reseed();
    for (int swap = 0; swap < kSwaps; ++swap) {
        const int a = drawPosition();
        const int b = drawPosition();
        // Positions are 1-based, hence the minus one; a swap that draws the same position twice
        // leaves the deck unchanged.
        std::swap(kinds[static_cast<std::size_t>(a - 1)], kinds[static_cast<std::size_t>(b - 1)]);
    }
    return kinds;
}

void shuffleDeck(bool bankCallDue) {
    auto& g = globals();
    MainWindow* window = MainWindow::instance();
    if (g.musicWhileDealingOnly == 1) setBackgroundMusic(1);
    if (window != nullptr) openNoticePopup(*window);
    setDealMenusEnabled(false);
    g.computerBusy = 0;
    setNoticeText(QStringLiteral("电脑正在洗牌....."));

    g.deckKinds() = shuffledDeckKinds();
    setDeckLedVisible(true);
    if (g.ruleCallBankEachGame == 1 && window != nullptr) window->bankerIcon()->hide();

    // The deck pile is flagged before its cards are laid out; startPlayAfterDeal clears the flag
    // again once the deck is empty.
    g.pileFlags[lanvorn::deck] = 1;
    auto& units = g.deckUnits();
    for (int i = 1; i <= kDeckSize; ++i) {
        CardControl* card = copyCardTemplate();
        // A unit reference is pushed even when no control was made, so the deck always keeps 84
        // entries in position order.
        units.push_back(toUnitRef(card));
        if (card != nullptr) {
            // Card i sits 4·i pixels left of where its copy starts, so card 1 is 4 pixels left and
            // card 84 is 336 pixels left.
            card->move(card->x() - kDeckSpacing * i, card->y());
            card->show();
        }
        showLedNumber(deckLedPair, i);
    }
    stopNoticeAnimation();

    // With a bank call due, the function returns with the notice open and the deal menus still
    // disabled.
    if (bankCallDue) {
        if (window != nullptr) {
            window->callBankButton()->setEnabled(true);
            window->callBankButton()->show();
        }
        setNoticeText(QStringLiteral(" 洗牌完毕，请叫庄..."));
        return;
    }
    setNoticeText(QStringLiteral(" 洗牌完毕，开始发牌！."));
    platform::pause(kShuffleDonePause);
    destroyNoticePopup();
}

}  // namespace table
