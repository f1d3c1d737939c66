// A started table for the dealing tests: the main window on a temporary program folder with
// small card pictures, delays at 0, pauses recorded, the rule engine's services recorded (the
// next hand is whatever the test puts into onStartNextGame), names for the three seats.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <functional>
#include <vector>

#include "rules/headless_services.h"
#include "startup_fixture.h"
#include "state/global_state.h"
#include "table/builtin_pictures.h"
#include "table/card_control.h"
#include "table/card_pictures.h"
#include "table/main_window.h"
#include "table/presentation.h"
#include "table/prompt_hooks.h"

namespace deal_test {

using lanvorn::globals;

class DealTest : public startup_test::StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        startQuietTable();
        auto& g = globals();
        table::applyCardBack(g.cardBackId);
    }

    void TearDown() override {
        table::destroyNoticePopup();
        table::setNoticePopupOpener({});
        drainDeletes();
        StartupTest::TearDown();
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

    // Runs `hook` at each pause before the pause is recorded (for the rest of the test).
    void atPause(std::function<void(int)> hook) {
        platform::PauseHandler recording = platform::setPauseHandler({});
        platform::setPauseHandler([hook = std::move(hook), recording](int ms) {
            hook(ms);
            recording(ms);
        });
    }

    // A plain stand-in for the shuffle notice: the text 提示标签 and the animation 图片框1.
    void installNotice() {
        table::setNoticePopupOpener([](table::MainWindow& w) -> QWidget* {
            auto* popup = new QWidget(&w, Qt::Tool | Qt::FramelessWindowHint);
            popup->resize(281, 64);
            auto* text = new QLabel(popup);
            text->setObjectName(QStringLiteral("提示标签"));
            auto* picture = new QLabel(popup);
            picture->setObjectName(QStringLiteral("图片框1"));
            auto* movie = new QMovie(QString::fromLatin1(builtin::shuffleAnimation), {}, picture);
            picture->setMovie(movie);
            movie->start();
            popup->show();
            return popup;
        });
    }
    static QString noticeText() {
        QWidget* popup = table::noticePopup();
        return popup != nullptr ? popup->findChild<QLabel*>(QStringLiteral("提示标签"))->text() : QString();
    }
    static bool noticeAnimates() {
        QWidget* popup = table::noticePopup();
        return popup != nullptr &&
               popup->findChild<QLabel*>(QStringLiteral("图片框1"))->movie()->state() == QMovie::Running;
    }

    static table::CardControl* card(int pile, std::size_t i) {
        return table::toCardControl(globals().pile(pile).units.at(i - 1));
    }

    rules::HeadlessServices services = recording();
    static rules::HeadlessServices recording() {
        rules::HeadlessServices s;
        s.recordCalls = true;
        return s;
    }
    rules::ScopedServices servicesInstalled{services};
    platform::RecordingPause pauses;
};

}  // namespace deal_test
