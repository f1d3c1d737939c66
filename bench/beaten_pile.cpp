// Showing a beaten pile of 60 cards face up (sorted, 13 pixels apart) and turning it back (6
// pixels apart), each with the paint that follows, on the offscreen table; against a baseline
// measured in the same run: the same 60 cards laid in a row without changing their pictures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <memory>
#include <random>

#include "offscreen_bench.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/card_pictures.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/pile_layout.h"

namespace {

using lanvorn::globals;

constexpr int kBeatenCards = 60;

// One table with 60 face-down beaten cards along its bottom, as the trick flow lays them.
struct Table {
    Table() {
        lanvorn::resetGlobals();
        auto& g = globals();
        for (int i = 0; i < 26; ++i) {
            g.horizontalCardImages.push_back(bench_kit::plainPicture({180, 54}, QColor(i * 9, 120, 60)));
            g.verticalCardImages.push_back(bench_kit::plainPicture({54, 180}, QColor(i * 9, 60, 120)));
        }
        g.cardBackId = 23;
        g.beatenViewTime = 4000;
        window = std::make_unique<table::MainWindow>();
        window->show();
        std::mt19937 rng(7);
        auto& pile = g.pile(lanvorn::beatenPile);
        for (int i = 0; i < kBeatenCards; ++i) {
            table::CardControl* card = table::copyCardTemplate();
            card->resize(180, 54);
            card->move(120 + 6 * i, 360);
            card->show();
            pile.units.push_back(table::toUnitRef(card));
            pile.kinds.push_back(static_cast<lanvorn::CardKind>(rng() % 19));
        }
        g.pileFlags[lanvorn::beatenPile] = 1;
        table::turnBeatenPileBack();
        QCoreApplication::processEvents();
        settle();
    }
    // The table painted as the player sees it now.
    void settle() { window->repaint(); }
    void unsort() {
        auto& kinds = globals().beatenKinds();
        std::shuffle(kinds.begin(), kinds.end(), rng);
    }
    std::unique_ptr<table::MainWindow> window;
    std::mt19937 rng{11};
};

Table& theTable() {
    static Table t;
    return t;
}

void BM_ShowBeatenPile(benchmark::State& state) {
    Table& t = theTable();
    for (auto _ : state) {
        state.PauseTiming();
        table::turnBeatenPileBack();
        t.unsort();
        t.settle();
        state.ResumeTiming();
        table::viewBeatenPile();
        t.settle();
    }
}

void BM_TurnBeatenPileBack(benchmark::State& state) {
    Table& t = theTable();
    for (auto _ : state) {
        state.PauseTiming();
        t.unsort();
        table::viewBeatenPile();
        t.settle();
        state.ResumeTiming();
        table::turnBeatenPileBack();
        t.settle();
    }
}

// Baseline: the face-down row laid 13 pixels apart with the back it already shows (moves,
// raises and the paint, without sorting or faces).
void BM_LayRowBaseline(benchmark::State& state) {
    Table& t = theTable();
    const QPixmap back = table::horizontalCardBack();
    for (auto _ : state) {
        state.PauseTiming();
        table::turnBeatenPileBack();
        t.settle();
        state.ResumeTiming();
        table::layPileInRow(lanvorn::beatenPile, table::RowAxis::Across, 13, [&](int) { return back; });
        t.settle();
    }
}

BENCHMARK(BM_LayRowBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowBeatenPile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TurnBeatenPileBack)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench_kit::runOffscreen(argc, argv); }
