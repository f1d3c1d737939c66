// Showing the beaten cards and turning them back.
#include "table/beaten_view.h"

#include <QTimer>
#include <algorithm>

#include "rules/game_services.h"
#include "state/global_state.h"
#include "table/card_pictures.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/pile_layout.h"
#include "table/presentation.h"

namespace table {

using lanvorn::globals;

namespace {

// The row step while the beaten cards lie face up; face down they close up to kFaceDownStep.
constexpr int kShownStep = 13;
constexpr int kFaceDownStep = 6;

QTimer* viewTimer() {
    MainWindow* window = MainWindow::instance();
    return window != nullptr ? window->timer(QStringLiteral("退回查牌")) : nullptr;
}

}  // namespace

// The timer's interval doubles as the shown flag: turnBeatenPileBack sets it to 0, so this reads
// false again afterwards.
bool beatenPileShown() { return timerInterval(viewTimer()) != 0; }

void viewBeatenPile() {
    auto& g = globals();
    // A second click while the cards are shown does nothing, so the timer is not restarted and the
    // kinds are not sorted again.
    if (beatenPileShown()) return;
    if (g.pileFlags[lanvorn::beatenPile] == 0) {
        showStatusText(rules::pane::narration, "没有可以查看的被打牌。");
        return;
    }
    // Only the kinds are sorted: control i shows the i-th smallest beaten kind from now on.
    std::sort(g.beatenKinds().begin(), g.beatenKinds().end());
    layPileInRow(lanvorn::beatenPile, RowAxis::Across, kShownStep,
                 [](int kind) { return horizontalCardPicture(kind + 1); });
    // With beatenViewTime at 0, beatenPileShown stays false, so every click lays the cards face up
    // again.
    setTimerInterval(viewTimer(), g.beatenViewTime);
}

void turnBeatenPileBack() {
    if (globals().pileFlags[lanvorn::beatenPile] == 1) {
        const QPixmap back = horizontalCardBack();
        layPileInRow(lanvorn::beatenPile, RowAxis::Across, kFaceDownStep, [&](int) { return back; });
    }
    // Stopping the timer is what lets the next 查看打牌 click work; it happens even when no beaten
    // cards are flagged.
    setTimerInterval(viewTimer(), 0);
}

}  // namespace table
