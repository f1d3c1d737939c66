// The card pictures of spai.img and hpai.img as the table meets them, with the 26 + 26 pictures
// at a card's size (55 x 180 upright, 180 x 54 sideways, as shipped) and as large square pictures
// (camera photos put into the groups):
//   BM_login/S           the card back a login puts on the table, its pictures not yet decoded
//   BM_firstDeal/S       shuffle, deal at once and arrange, painted, no picture decoded yet
//   BM_laterDeal/S       the same with every picture decoded by an earlier deal
//   BM_appearance/S      the appearance dialog opened and painted, its five backs not yet decoded
// S is 0 for the card-size pictures, else the side of the large ones: 4000 (within what the
// picture reader decodes) and 5600. Each step's time, and the memory it adds (addedMB: the peak
// resident set during the step above what the process held before it). The ratios of the large
// pictures to the card-size ones are printed after the table; for two builds,
// bench/card_pictures.sh runs each step in its own process in both.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_card_pictures
#include "table/card_pictures.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "offscreen_bench.h"
#include "platform/test_seams.h"
#include "players/appearance_dialog.h"
#include "state/global_state.h"
#include "table/dealing.h"
#include "table/main_window.h"
#include "table/presentation.h"
#include "table/shuffle.h"
#include "table/start_of_play.h"
#include "table/table_reset.h"

namespace {

using lanvorn::globals;

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM").
long statusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            std::istringstream in(line.substr(key.size() + 1));
            long kb = 0;
            in >> kb;
            return kb;
        }
    }
    return 0;
}

// Starts the peak resident set (VmHWM) again from the present one.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The two groups, in two versions each that differ in a byte after the picture's end: putting
// the other version in makes the table decode every picture again, as after a new start.
struct Groups {
    std::vector<std::string> upright[2], sideways[2];
};

// side 0: the card-size pictures; else square ones of that side.
const Groups& groups(int side) {
    static std::map<int, Groups> made;
    auto [it, fresh] = made.try_emplace(side);
    if (!fresh) return it->second;
    const bool large = side > 0;
    const std::string big = large ? bench_kit::plainPicture({side, side}, QColor(60, 120, 180)) : "";
    for (int version = 0; version < 2; ++version) {
        const std::string tail(static_cast<std::size_t>(version + 1), '\0');
        for (int i = 0; i < 26; ++i) {
            it->second.upright[version].push_back(
                (large ? big : bench_kit::plainPicture({55, 180}, QColor(i * 9, 60, 120))) + tail);
            it->second.sideways[version].push_back(
                (large ? big : bench_kit::plainPicture({180, 54}, QColor(i * 9, 120, 60))) + tail);
        }
    }
    return it->second;
}

// The shown table window with its timings at 0 and pauses recorded.
struct Table {
    platform::RecordingPause pauses;
    platform::RandomGuard<platform::SeededRandom> random{2024};
    std::unique_ptr<table::MainWindow> window;
    int version = 0;
    int banker = 0;

    explicit Table(int side) : side_(side) {
        lanvorn::resetGlobals();
        auto& g = globals();
        g.cardBackId = 23;
        g.eastName = "东家";
        usePictures();
        window = std::make_unique<table::MainWindow>();
        bench_kit::exposeWindow(*window);
        table::playOpening() = {[] { return true; }, [] {}};
    }
    ~Table() {
        table::clearTable();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        table::playOpening() = {};
    }

    // The other version of the groups: nothing of them decoded yet.
    void usePictures() {
        version = 1 - version;
        globals().verticalCardImages = groups(side_).upright[version];
        globals().horizontalCardImages = groups(side_).sideways[version];
    }

    void deal() {
        table::clearTable();
        table::shuffleDeck(false);
        globals().bankerSeat = static_cast<lanvorn::Seat>(banker++ % 3 + 1);
        table::dealAllCards();
        bench_kit::paintPending();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

  private:
    int side_;
};

// Runs `step` once per iteration after `prepare` (not timed), and counts the largest memory a
// step added.
template <class Prepare, class Step>
void measure(benchmark::State& state, Prepare prepare, Step step) {
    long added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        resetPeak();
        const long before = statusKb("VmRSS");
        state.ResumeTiming();
        step();
        state.PauseTiming();
        added = std::max(added, statusKb("VmHWM") - before);
        state.ResumeTiming();
    }
    state.counters["addedMB"] = static_cast<double>(added) / 1024.0;
}

void BM_login(benchmark::State& state) {
    Table t(static_cast<int>(state.range(0)));
    measure(
        state, [&] { t.usePictures(); }, [] { table::applyCardBack(23); });
}

void BM_firstDeal(benchmark::State& state) {
    Table t(static_cast<int>(state.range(0)));
    table::applyCardBack(23);
    measure(
        state, [&] { t.usePictures(); }, [&] { t.deal(); });
}

void BM_laterDeal(benchmark::State& state) {
    Table t(static_cast<int>(state.range(0)));
    table::applyCardBack(23);
    t.deal();
    measure(
        state, [] {}, [&] { t.deal(); });
}

void BM_appearance(benchmark::State& state) {
    Table t(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    globals().gameIniPath = folder.path().toStdString() + "/game.ini";
    globals().backDir = folder.path().toStdString();
    measure(
        state, [&] { t.usePictures(); },
        [] {
            players::AppearanceDialog dialog;
            dialog.show();
            benchmark::DoNotOptimize(dialog.grab());
        });
}

BENCHMARK(BM_login)->Arg(0)->Arg(4000)->Arg(5600)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_firstDeal)->Arg(0)->Arg(4000)->Arg(5600)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_laterDeal)->Arg(0)->Arg(4000)->Arg(5600)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_appearance)->Arg(0)->Arg(4000)->Arg(5600)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The console table, then each step's large pictures against its card-size ones.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto added = run.counters.find("addedMB");
            steps_[run.run_name.function_name][std::stoi(run.run_name.args)] = {
                run.GetAdjustedRealTime(), added == run.counters.end() ? 0.0 : added->second.value};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-14s %-10s %12s %12s %14s\n", "step", "pictures", "time", "x card size",
                    "memory added");
        for (const auto& [name, sides] : steps_) {
            const auto small = sides.find(0);
            if (small == sides.end()) continue;
            for (const auto& [side, figures] : sides) {
                const std::string what = side == 0 ? "card size" : std::to_string(side) + "^2";
                std::printf("%-14s %-10s %9.2f ms %11.1fx %11.1f MB\n", name.c_str(), what.c_str(),
                            figures.first, figures.first / small->second.first, figures.second);
            }
        }
    }

  private:
    std::map<std::string, std::map<int, std::pair<double, double>>> steps_;
};

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return bench_kit::runOffscreen(argc, argv, &reporter);
}
