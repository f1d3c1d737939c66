// One hand's dealing on the table window (offscreen, delays 0): the table reset, the shuffle
// with its 84 card controls, the deal at once and the arranging, on a window that the platform
// has exposed, each hand painted as the player would see it. Baselines of the same run:
//   the same hand on a window that is never shown (nothing is painted)
//   the same hand dealt and arranged by the headless rule engine (kinds only, no controls)
//   84 bare copies of the template card made, shown, painted and destroyed (the widgets alone)
// Each is the median of 100 hands (100 repetitions of one hand each); the ratios are printed
// after the table. Run: QT_QPA_PLATFORM=offscreen build/bench/bench_deal_hand (on a platform that
// never exposes the window it ends with an error: there would be no painting to measure).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <cstdio>
#include <map>
#include <memory>

#include "offscreen_bench.h"
#include "platform/test_seams.h"
#include "rules/headless_game.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/dealing.h"
#include "table/main_window.h"
#include "table/presentation.h"
#include "table/shuffle.h"
#include "table/start_of_play.h"
#include "table/table_reset.h"

namespace {

// The shown table with card pictures of the real sizes, the timings at 0, pauses recorded.
struct Table {
    platform::RecordingPause pauses;
    platform::RandomGuard<platform::SeededRandom> random{2024};
    std::unique_ptr<table::MainWindow> window;
    bool exposed = false;

    enum class Shown { Exposed, Never };

    explicit Table(Shown shown = Shown::Exposed) : shown(shown) {
        lanvorn::resetGlobals();
        auto& g = lanvorn::globals();
        for (int i = 0; i < 26; ++i) {
            g.verticalCardImages.push_back(bench_kit::plainPicture({55, 180}, QColor(i * 9, 60, 120)));
            g.horizontalCardImages.push_back(bench_kit::plainPicture({180, 54}, QColor(i * 9, 120, 60)));
        }
        g.cardBackId = 23;
        g.eastName = "东家";
        window = std::make_unique<table::MainWindow>();
        if (shown == Shown::Exposed) exposed = bench_kit::exposeWindow(*window);
        table::applyCardBack(23);
        table::playOpening() = {[] { return true; }, [] {}};
    }
    ~Table() {
        table::clearTable();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        table::playOpening() = {};
    }

    // False, with the run stopped, when the window was meant to be painted but never exposed.
    bool ready(benchmark::State& state) const {
        if (shown == Shown::Never || exposed) return true;
        state.SkipWithError(bench_kit::kNeverExposed);
        return false;
    }

    const Shown shown;
};

void dealHands(benchmark::State& state, Table::Shown shown) {
    Table t(shown);
    if (!t.ready(state)) return;
    int banker = 0;
    for (auto _ : state) {
        table::clearTable();
        table::shuffleDeck(false);
        lanvorn::globals().bankerSeat = static_cast<lanvorn::Seat>(banker++ % 3 + 1);
        table::dealAllCards();
        // The hand painted as the event loop would paint it, and the last hand's controls freed.
        bench_kit::paintPending();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void DealOnTheWindow(benchmark::State& state) { dealHands(state, Table::Shown::Exposed); }
void DealUnpainted(benchmark::State& state) { dealHands(state, Table::Shown::Never); }

void HeadlessDeal(benchmark::State& state) {
    rules::HeadlessServices services;
    rules::HeadlessGame game(services);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        game.deal(seed, static_cast<lanvorn::Seat>(seed % 3 + 1));
        ++seed;
        benchmark::DoNotOptimize(lanvorn::globals().eastHandKinds().data());
    }
}

void BareCardControls(benchmark::State& state) {
    Table t;
    if (!t.ready(state)) return;
    for (auto _ : state) {
        std::vector<table::CardControl*> cards;
        for (int i = 1; i <= 84; ++i) {
            table::CardControl* card = table::copyCardTemplate();
            card->move(501 - 4 * i, 148);
            card->show();
            cards.push_back(card);
        }
        bench_kit::paintPending();
        for (table::CardControl* card : cards) table::destroyCard(table::toUnitRef(card));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

constexpr int kHands = 100;
BENCHMARK(DealOnTheWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kHands)
    ->ReportAggregatesOnly(true);
BENCHMARK(DealUnpainted)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kHands)
    ->ReportAggregatesOnly(true);
BENCHMARK(HeadlessDeal)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kHands)
    ->ReportAggregatesOnly(true);
BENCHMARK(BareCardControls)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kHands)
    ->ReportAggregatesOnly(true);

// The console table, then the medians as ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") ms_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // No median (the run stopped with an error, or was filtered out): no ratios either.
        if (ms_.count("DealOnTheWindow") == 0) return;
        const double deal = ms_["DealOnTheWindow"];
        std::printf(
            "\nmedian of %d hands: shuffle + instant deal + arranging on the window, painted %.3f ms\n",
            kHands, deal);
        for (const char* baseline : {"DealUnpainted", "HeadlessDeal", "BareCardControls"}) {
            if (ms_[baseline] > 0)
                std::printf("  %.1fx %s (%.3f ms)\n", deal / ms_[baseline], baseline, ms_[baseline]);
        }
    }

  private:
    std::map<std::string, double> ms_;
};

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return bench_kit::runOffscreen(argc, argv, &reporter, bench_kit::Needs::ExposedWindows);
}
