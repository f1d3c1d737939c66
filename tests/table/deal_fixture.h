// A started table for the dealing tests: the main window on a temporary program folder with
// small card pictures, delays at 0, pauses recorded, the rule engine's services recorded (the
// next hand is whatever the test puts into onStartNextGame), names for the three seats.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <vector>

#include "rules/headless_services.h"
#include "startup_fixture.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/main_window.h"

namespace deal_test {

using lanvorn::globals;

class DealTest : public startup_test::StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        write("backmusic", "play", "0");  // no music from the start-up
        start();
        auto& g = globals();
        g.dealInterval = 0;
        g.cardMoveDelay = 0;
        g.thinkDelay = 0;
        g.beatenViewTime = 0;
        g.cardBackId = 23;
        g.eastName = "东家甲";
        g.northName = "北家乙";
        g.westName = "西家丙";
    }

    void TearDown() override {
        drainDeletes();
        StartupTest::TearDown();
    }

    // Runs the deferred deletes of destroyed card controls.
    static void drainDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The card controls alive on the table (copies of the template), hidden ones included.
    int liveCards() const {
        int n = 0;
        for (table::CardControl* card : window->findChildren<table::CardControl*>())
            if (card != window->cardTemplate()) ++n;
        return n;
    }

    // Puts new card controls of these kinds into a pile (shown at the template's place) and
    // flags it; returns their references.
    std::vector<lanvorn::CardUnitRef> lay(int pile, const std::vector<lanvorn::CardKind>& kinds) {
        std::vector<lanvorn::CardUnitRef> refs;
        for (lanvorn::CardKind kind : kinds) {
            table::CardControl* card = table::copyCardTemplate();
            card->show();
            refs.push_back(table::toUnitRef(card));
            globals().pile(pile).units.push_back(refs.back());
            globals().pile(pile).kinds.push_back(kind);
        }
        globals().pileFlags[static_cast<std::size_t>(pile)] = 1;
        return refs;
    }

    // Watches the cards of a pile; all() tells whether every watched one is gone.
    struct Watch {
        std::vector<QPointer<table::CardControl>> cards;
        bool allGone() const {
            for (const auto& card : cards)
                if (!card.isNull()) return false;
            return true;
        }
    };
    static Watch watch(const std::vector<lanvorn::CardUnitRef>& refs) {
        Watch w;
        for (auto ref : refs) w.cards.emplace_back(table::toCardControl(ref));
        return w;
    }

    static table::CardControl* card(int pile, std::size_t i) {
        return table::toCardControl(globals().pile(pile).units.at(i - 1));
    }

    rules::HeadlessServices services;
    rules::ScopedServices servicesInstalled{services};
    platform::RecordingPause pauses;
};

}  // namespace deal_test
