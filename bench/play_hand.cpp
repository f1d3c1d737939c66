// Whole hands on the real (offscreen) table window, delays 0, east played by the hint and every
// prompt answered at once: the shuffle, the bank call, the instant deal, arranging, the tricks
// with their card moves, the scoring and the next hand. The window is exposed before the
// measured steps and each step is painted as the player would see it. Baselines of the same
// run: the same hands on a window that is never shown (nothing painted), and the scored hand
// without a window (the rule engine alone on the piles' kinds). On a platform that never exposes
// the window the program ends with an error: there would be no painting to measure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "offscreen_bench.h"
#include "platform/image_group.h"
#include "platform/test_seams.h"
#include "rules/headless_services.h"
#include "rules/scored_headless_game.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/picture_button.h"
#include "table/startup.h"
#include "table/table_services.h"

namespace {

using lanvorn::globals;

// Answers Ok, or No to a question: the hands end by a win or a give-up, never by a new circle.
class QuickPrompter : public platform::Prompter {
  public:
    platform::MessageAnswer messageBox(const std::string&, const std::string&,
                                       platform::MessageButtons buttons, platform::MessageIcon) override {
        return buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::No
                                                          : platform::MessageAnswer::Ok;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&,
                                        bool) override {
        return std::nullopt;
    }
};

std::string cardPng(int i, bool sideways) {
    return bench_kit::plainPicture(sideways ? QSize(180, 54) : QSize(55, 180),
                                   QColor(i * 10, sideways ? 120 : 60, 200));
}

// A started table on a temporary program folder, the guest's rules, delays 0.
struct Table {
    enum class Shown { Exposed, Never };

    explicit Table(Shown shown) : shown(shown) {
        lanvorn::resetGlobals();
        QDir().mkpath(dir.path() + "/image");
        std::vector<std::string> upright, sideways;
        for (int i = 0; i < 26; ++i) {
            upright.push_back(cardPng(i, false));
            sideways.push_back(cardPng(i, true));
        }
        platform::ImageGroup::save(dir.path().toStdString() + "/image/spai.img", upright);
        platform::ImageGroup::save(dir.path().toStdString() + "/image/hpai.img", sideways);
        previousPrompter = platform::setPrompter(std::make_unique<QuickPrompter>());
        table::installStartupHandlers({dir.path().toStdString(), dir.path().toStdString() + "/lock"});
        window = std::make_unique<table::MainWindow>();
        rules::setServices(&services);
        auto& g = globals();
        g.cardMoveDelay = g.thinkDelay = g.beatenViewTime = 0;
        g.dealInterval = 180;
        g.animatedDealing = 0;
        g.ruleCallBankEachGame = 1;
        g.ruleWinnerKeepsBank = g.ruleGiveUpWithoutMainCard = g.ruleGiveUpFewCards = 1;
        g.ruleMainCardFan = g.ruleBankerFan = g.ruleNoFanCap = 1;
        g.ruleBasePoints = 10;
        g.cardBackId = 23;
        g.eastName = "东";
        g.northName = "北";
        g.westName = "西";
        if (shown == Shown::Exposed) exposed = bench_kit::exposeWindow(*window);
    }
    ~Table() {
        window.reset();
        rules::setServices(nullptr);
        table::releaseSingleInstanceLock();
        table::MainWindow::events() = {};
        platform::setPrompter(std::move(previousPrompter));
    }

    // False, with the run stopped, when the window was meant to be painted but never exposed.
    bool ready(benchmark::State& state) const {
        if (shown == Shown::Never || exposed) return true;
        state.SkipWithError(bench_kit::kNeverExposed);
        return false;
    }

    // One action: the bank call, a new game, or the hint's play (or pass) for east.
    void step() {
        auto& g = globals();
        if (window->callBankButton()->isVisibleTo(window.get()) && window->callBankButton()->isEnabled()) {
            table::callTheBank();
        } else if (g.roundGameNumber == 0 || g.gamesPlayed == 0) {
            table::startNewGame();
        } else {
            table::showHint();
            if (!g.eastTableKinds().empty()) {
                table::playHumanSelection();
            } else if (g.leaderSeat == lanvorn::seat::east) {
                table::toCardControl(g.eastHandUnits().front())->click();
                table::playHumanSelection();
            } else {
                table::passHumanTurn();
            }
        }
    }

    QTemporaryDir dir;
    platform::RandomGuard<platform::SeededRandom> random{20261214u};
    platform::RecordingPause pause;  // the shuffle's and the bank call's pauses return at once
    std::unique_ptr<platform::Prompter> previousPrompter;
    table::TableServices services;
    std::unique_ptr<table::MainWindow> window;
    const Shown shown;
    bool exposed = false;
};

void playHands(benchmark::State& state, Table::Shown shown) {
    Table t(shown);
    if (!t.ready(state)) return;
    for (auto _ : state) {
        const auto hand = globals().handNumber;
        int steps = 0;
        while (globals().handNumber == hand && steps++ < 400) {
            t.step();
            bench_kit::paintPending();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_windowHand(benchmark::State& state) { playHands(state, Table::Shown::Exposed); }
BENCHMARK(BM_windowHand)->Unit(benchmark::kMillisecond);

void BM_windowHandUnpainted(benchmark::State& state) { playHands(state, Table::Shown::Never); }
BENCHMARK(BM_windowHandUnpainted)->Unit(benchmark::kMillisecond);

void BM_headlessScoredHand(benchmark::State& state) {
    lanvorn::resetGlobals();
    platform::RandomGuard<platform::SeededRandom> random{20261214u};
    rules::HeadlessServices services;
    services.defaultAnswer = platform::MessageAnswer::No;
    globals().ruleBasePoints = 10;
    rules::ScoredHeadlessGame game(services);
    std::uint32_t seed = 5000;
    for (auto _ : state) {
        services.clearCalls();
        const auto banker = static_cast<lanvorn::Seat>(seed % 3 + 1);
        globals().bankerSeat = banker;
        benchmark::DoNotOptimize(game.playScoredDeal(seed++, banker));
    }
}
BENCHMARK(BM_headlessScoredHand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_kit::runOffscreen(argc, argv, nullptr, bench_kit::Needs::ExposedWindows);
}
