// The start of play: dealing's share of it.
#include "table/start_of_play.h"

#include "rules/game_services.h"
#include "state/global_state.h"
#include "table/arrange_hands.h"
#include "table/deal_controls.h"
#include "table/dealing.h"
#include "table/presentation.h"
#include "table/table_reset.h"

namespace table {

using lanvorn::globals;

PlayOpening& playOpening() {
    static PlayOpening opening;
    return opening;
}

void startPlayAfterDeal() {
    auto& g = globals();
    // The last cards may still be sliding; nothing may move them once the hands are arranged.
    finishSlides();
    setDeckLedVisible(false);
    g.pileFlags[lanvorn::deck] = 0;
    g.leaderSeat = g.bankerSeat;

    showStatusText(rules::pane::narration, "开始整理出牌……");
    const HandWatch hand;
    if (arrangeHands() == 0 || hand.replaced()) return;

    setDealMenusEnabled(true);
    showStatusText(rules::pane::narration, "整理完毕，开始游戏！");
    if (g.musicWhileDealingOnly == 1) setBackgroundMusic(0);

    PlayOpening& opening = playOpening();
    if (opening.giveUpRule && !opening.giveUpRule()) return;
    if (hand.replaced()) return;
    g.dealFinished = 1;
    if (opening.firstLead) opening.firstLead();
}

}  // namespace table
