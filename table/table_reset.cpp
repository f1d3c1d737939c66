// The table reset.
#include "table/table_reset.h"

#include <unordered_set>

#include "state/global_state.h"
#include "table/card_control.h"
#include "table/main_window.h"

namespace table {

using lanvorn::globals;

int clearTable() {
    auto& g = globals();
    g.chosenKinds.fill(0);
    g.chosenCounts.fill(0);
    g.eastDealtCount = 0;
    g.northDealtCount = 0;
    g.westDealtCount = 0;
    g.rated10SingleCards = 0;
    g.rated10Cards = 0;
    g.rated9UpCards = 0;
    g.rated8UpCards = 0;
    g.lastHandFan = 0;
    g.lastHandPoints = 0;
    g.hasWinningPlan = 0;

    // A card sliding to its seat belongs to the hand that goes now.
    if (MainWindow* window = MainWindow::instance()) {
        for (const char* slide : {"发东家", "发北家", "发西家"})
            setTimerInterval(window->timer(QString::fromUtf8(slide)), 0);
    }
    g.dealtCard = nullptr;

    // The human's selection stands in pile 7 and in east's hand at once (the hint even flags
    // pile 7), so a control is destroyed only the first time it is met.
    std::unordered_set<lanvorn::CardUnitRef> destroyed;
    for (int pile = lanvorn::eastHand; pile <= lanvorn::deck; ++pile) {
        auto& flag = g.pileFlags[static_cast<std::size_t>(pile)];
        if (flag == 1) {
            for (lanvorn::CardUnitRef ref : g.pile(pile).units) {
                if (ref != nullptr && destroyed.insert(ref).second) destroyCard(ref);
            }
        }
        g.pile(pile).clear();
        flag = 0;
    }
    ++g.handNumber;
    return static_cast<int>(destroyed.size());
}

HandWatch::HandWatch() : hand_(globals().handNumber) {}

bool HandWatch::replaced() const { return globals().handNumber != hand_; }

}  // namespace table
