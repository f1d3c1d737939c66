// A started table for the playing tests: the main window on a temporary program folder with
// small card pictures, delays at 0, pauses recorded, prompts scripted, and the rule engine's
// services on the real table with their calls recorded (the next hand and the score board are
// only recorded unless a test sets what they do).
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/test_seams.h"
#include "rules/card_model.h"
#include "startup_fixture.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/status_bar.h"
#include "table/table_services.h"

namespace play_test {

using lanvorn::globals;
using Cards = std::vector<lanvorn::CardKind>;

// How many hands a long-running test plays: the variable's positive number, else the fallback.
inline int handsFromEnvironment(const char* variable, int fallback) {
    const char* env = std::getenv(variable);
    const int n = env != nullptr ? std::atoi(env) : 0;
    return n > 0 ? n : fallback;
}

// The table's services with a log: sounds, status texts, the next hand and the score board.
class LoggingTableServices : public table::TableServices {
  public:
    void startNextGame() override {
        log.push_back("next hand");
        if (onStartNextGame) onStartNextGame();
    }
    void showScoreBoard() override { log.push_back("score board"); }
    void playSoundEffect(int effect) override {
        log.push_back("sound " + std::to_string(effect));
        table::TableServices::playSoundEffect(effect);
    }
    void showStatusText(int panel, const std::string& text) override {
        log.push_back("pane " + std::to_string(panel) + " " + text);
        table::TableServices::showStatusText(panel, text);
    }
    std::vector<std::string> log;
    std::function<void()> onStartNextGame;
};

class PlayTest : public startup_test::StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        startQuietTable();
        auto& g = globals();
        g.wonCardsToWin = 16;
        g.dealFinished = 1;
        g.soundEffectsOn = 1;
        previous = rules::setServices(&services);
    }

    void TearDown() override {
        rules::setServices(previous);
        drainDeletes();
        StartupTest::TearDown();
    }

    // Deals cards of these kinds into a seat's hand where the instant deal puts them (east
    // faces up, the others backs), and flags the pile.
    void dealHand(lanvorn::Seat seat, const Cards& kinds) {
        const int pile = lanvorn::GlobalState::handPileOf(seat);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            table::CardControl* card = table::copyCardTemplate();
            const int n = static_cast<int>(i);
            if (seat == lanvorn::seat::east) card->move(655, 13 * n);
            if (seat == lanvorn::seat::north) card->setGeometry(165 + 8 * n, 5, 180, 54);
            if (seat == lanvorn::seat::west) card->move(5, 20 + 8 * n);
            card->show();
            globals().pile(pile).units.push_back(table::toUnitRef(card));
            globals().pile(pile).kinds.push_back(kinds[i]);
        }
        globals().pileFlags[static_cast<std::size_t>(pile)] = 1;
    }

    // Empties every pile (the controls stay until the test ends).
    static void emptyPiles() {
        for (int id = 1; id <= lanvorn::kPileCount; ++id) globals().pile(id).clear();
        globals().pileFlags.fill(0);
    }

    static table::CardControl* card(int pile, std::size_t i) {
        return table::toCardControl(globals().pile(pile).units.at(i - 1));
    }

    // A user's click on a card: Qt flips the tick, then the click arrives.
    static void click(table::CardControl* c) { c->click(); }
    // Clicks east's first card of a kind that is not selected yet.
    void select(lanvorn::CardKind kind) {
        const auto& hand = globals().pile(lanvorn::eastHand);
        const auto& sel = globals().pile(lanvorn::eastTable);
        for (std::size_t i = 0; i < hand.size(); ++i) {
            if (hand.kinds[i] == kind &&
                std::find(sel.units.begin(), sel.units.end(), hand.units[i]) == sel.units.end()) {
                click(table::toCardControl(hand.units[i]));
                return;
            }
        }
        ADD_FAILURE() << "east holds no free card of kind " << kind;
    }

    QString pane(int n) const { return window->statusBar1()->paneText(n); }
    bool has(const std::string& line) const {
        return std::find(services.log.begin(), services.log.end(), line) != services.log.end();
    }

    LoggingTableServices services;
    rules::GameServices* previous = nullptr;
    platform::RecordingPause pauses;
};

// The opening rules both the give-up and the game-sequence tests play under: the bank called
// each game, a hand without a main card may be given up, a winning banker keeps the bank, base
// points 10; the program's random source seeded.
class OpeningRulesTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        auto& g = globals();
        g.ruleCallBankEachGame = 1;
        g.ruleGiveUpWithoutMainCard = 1;
        g.ruleWinnerKeepsBank = 1;
        g.ruleBasePoints = 10;
    }
    platform::RandomGuard<platform::SeededRandom> random{11u};
};

// Six-card hands with and without a main card (天, 地, 人, 和).
inline const Cards kWithMain = {rules::kind::tianpai, rules::kind::maomao, rules::kind::futou,
                                rules::kind::yisi,    rules::kind::erwu,   rules::kind::gaogao};
inline const Cards kWithoutMain = {rules::kind::hongjiu, rules::kind::maomao, rules::kind::futou,
                                   rules::kind::yisi,    rules::kind::erwu,   rules::kind::gaogao};

}  // namespace play_test
