// The table started on a temporary program folder (startup_fixture.h) with a player's profile,
// a recording tray, and helpers that lay cards in a pile and read what a card shows.
#pragma once

#include <QWidget>
#include <vector>

#include "platform/qt/tray.h"
#include "startup_fixture.h"
#include "state/global_state.h"
#include "state/table_timings.h"
#include "table/card_control.h"

namespace menus_test {

using lanvorn::globals;

class MenusTest : public startup_test::StartupTest {
  protected:
    void SetUp() override {
        startup_test::StartupTest::SetUp();
        if (HasFatalFailure()) return;
        start();
        globals().userIniPath = folder + "/user/甲.ini";
        globals().cardBackId = 23;
        globals().beatenViewTime = lanvorn::kBeatenPileViewMs;
        audio->clear();
    }

    // Lays cards of these kinds into a pile (flagged as owning them), each showing the back, the
    // first at `first`, the others `step` pixels further across or down.
    std::vector<table::CardControl*> lay(int pile, const std::vector<int>& kinds, QPoint first, int step,
                                         bool across) {
        std::vector<table::CardControl*> cards;
        auto& p = globals().pile(pile);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            table::CardControl* card = table::copyCardTemplate();
            const int offset = step * static_cast<int>(i);
            card->move(across ? first + QPoint(offset, 0) : first + QPoint(0, offset));
            card->show();
            p.units.push_back(table::toUnitRef(card));
            p.kinds.push_back(static_cast<lanvorn::CardKind>(kinds[i]));
            cards.push_back(card);
        }
        globals().pileFlags[static_cast<std::size_t>(pile)] = 1;
        return cards;
    }

    // The picture a card shows, as its 1-based index in the test's card groups (faces: kind + 1).
    static int shown(const table::CardControl* card) {
        return card->picture().toImage().pixelColor(0, 0).red() + 1;
    }
    static std::vector<int> shownAll(const std::vector<table::CardControl*>& cards) {
        std::vector<int> out;
        for (auto* c : cards) out.push_back(shown(c));
        return out;
    }
    static std::vector<int> lefts(const std::vector<table::CardControl*>& cards) {
        std::vector<int> out;
        for (auto* c : cards) out.push_back(c->x());
        return out;
    }
    static std::vector<int> tops(const std::vector<table::CardControl*>& cards) {
        std::vector<int> out;
        for (auto* c : cards) out.push_back(c->y());
        return out;
    }
    // True when the cards lie in this order from bottom to top of the z-order, each above the
    // one before.
    static bool stackedInOrder(const std::vector<table::CardControl*>& cards) {
        if (cards.empty()) return true;
        const QObjectList& siblings = cards.front()->parentWidget()->children();
        qsizetype last = -1;
        for (auto* c : cards) {
            const qsizetype at = siblings.indexOf(c);
            if (at <= last) return false;
            last = at;
        }
        return true;
    }

    QAction* item(const char* caption) { return window->menuItem(QString::fromUtf8(caption)); }
    void choose(const char* caption) {
        QAction* a = item(caption);
        ASSERT_NE(a, nullptr) << caption;
        a->trigger();
    }
    std::string profile(const char* section, const char* key) const {
        return platform::readIni(globals().userIniPath, section, key);
    }

    platform::TrayGuard tray;
};

}  // namespace menus_test
