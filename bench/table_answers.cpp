// How long the table goes without answering input from its start to the end of the first deal,
// for three pairs of card groups: the ones the build lays out (Arg 0), every picture of both
// groups a 16-bit 2730 x 2730 PNG (Arg 1), and every picture a 4000 x 4000 PNG (Arg 2).
// A timer on the table's thread ticks every 10 ms while the program folder's groups are read by
// the start-up, the login puts the card back on the table (0.5 s after the start) and the first
// hand is shuffled and dealt at once (0.5 s later; pauses recorded, not slept); the run goes on
// until every card shows its picture (at most 60 s). The benchmark's time is the longest gap
// between two ticks from the login on: the longest stretch the table could not have opened a
// menu. Counters:
//   startMs    the longest gap while the window is built (the start-up reads the groups) and shown
//   dealMs     the deal's own handler (shuffle, deal, arrange)
//   shownMs    from the deal until no card shows a blank card in place of its picture
//   cpuS       processor time of the whole run, all threads
//   over500    gaps longer than half a second from the login on
//   peakMB     the peak resident memory of the process (one run per process: of this run)
//   blankLeft  cards still blank when the run ended (0 unless 60 s were not enough)
// One iteration per run; bench/table_answers.sh runs it in two builds, each run its own process.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_table_answers
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "offscreen_bench.h"
#include "platform/image_group.h"
#include "platform/ini_file.h"
#include "platform/qt/audio.h"
#include "platform/qt/shell.h"
#include "platform/test_seams.h"
#include "state/global_state.h"
#include "state/program_end.h"
#include "table/card_control.h"
#include "table/dealing.h"
#include "table/main_window.h"
#include "table/presentation.h"
#include "table/shuffle.h"
#include "table/start_of_play.h"
#include "table/startup.h"
#include "table/table_reset.h"
#include "tests/platform/hostile_pictures.h"

namespace {

using lanvorn::globals;

// Kilobytes of a line of /proc/self/status ("VmHWM": the peak resident set).
long statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(QByteArray(key) + ':'))
            return line.mid(static_cast<qsizetype>(std::strlen(key)) + 1)
                .trimmed()
                .split(' ')
                .first()
                .toLong();
    return 0;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The groups of the program folder: the build's own, or theirs with every picture replaced.
bool writeGroups(const QString& imageDir, int kind) {
    const QString game = QStringLiteral(LANVORN_GAME_DIR) + "/image/";
    for (const char* file : {"spai.img", "hpai.img"}) {
        if (kind == 0) {
            if (!QFile::copy(game + file, imageDir + "/" + file)) return false;
            continue;
        }
        const std::string picture = kind == 1 ? hostile::png(2730, 2730, 2, 16)
                                              : bench_kit::plainPicture({4000, 4000}, QColor(60, 120, 180));
        if (!platform::ImageGroup::save((imageDir + "/" + file).toStdString(),
                                        std::vector<std::string>(26, picture)))
            return false;
    }
    return true;
}

// A card that shows a blank card (drawn rounded, its corners clear) instead of a picture.
bool showsBlank(const table::CardControl& card) {
    if (card.picture().isNull()) return true;
    const QImage image = card.picture().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2) == QColor(250, 248, 240) &&
           image.pixelColor(0, 0).alpha() == 0;
}

int blankCards() {
    int blank = 0;
    for (int pile : {lanvorn::eastHand, lanvorn::northHand, lanvorn::westHand, lanvorn::eastWon,
                     lanvorn::northWon, lanvorn::westWon}) {
        for (lanvorn::CardUnitRef ref : globals().pile(pile).units)
            if (table::toCardControl(ref) != nullptr && showsBlank(*table::toCardControl(ref))) ++blank;
    }
    return blank;
}

// Ticks on the table's thread; the longest gap between two ticks.
struct Probe {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    int over500 = 0;
    Probe() {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        clock.start();
        timer.start();
    }
    void tick() {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        if (now - last > 500) ++over500;
        last = now;
    }
};

// Runs the event loop for `ms`.
void runFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_firstDealBusy(benchmark::State& state) {
    QTemporaryDir dir;
    for (const char* sub : {"/image", "/wav", "/music", "/back", "/user"}) QDir().mkpath(dir.path() + sub);
    if (!writeGroups(dir.path() + "/image", static_cast<int>(state.range(0)))) {
        state.SkipWithError("the build has not laid out the card pictures in " LANVORN_GAME_DIR);
        return;
    }
    const std::string folder = dir.path().toStdString();
    platform::writeIni(folder + "/game.ini", "musicid", "music1", folder + "/music/none.mid");
    const table::StartupPlaces places{folder, folder + "/instance.lock"};
    table::installStartupHandlers(places);
    platform::PrompterGuard prompts;
    platform::AudioGuard audio;
    platform::ShellGuard shell;
    platform::RecordingPause pauses;
    platform::RandomGuard<platform::SeededRandom> random{2024};
    auto previousEnd = lanvorn::setEndHandler([](int) {});
    table::playOpening() = {[] { return true; }, [] {}};

    for (auto _ : state) {
        lanvorn::resetGlobals();
        const double cpuBefore = cpuSeconds();
        Probe probe;
        auto window = std::make_unique<table::MainWindow>();  // reads the groups
        bench_kit::exposeWindow(*window);
        probe.tick();
        const qint64 startMs = probe.longest;
        probe.longest = 0;
        probe.over500 = 0;
        runFor(500);
        globals().cardBackId = 23;  // the login's card back
        table::applyCardBack(23);
        runFor(500);

        QElapsedTimer deal;
        deal.start();
        table::clearTable();
        table::shuffleDeck(false);
        globals().bankerSeat = lanvorn::seat::east;
        table::dealAllCards();
        const qint64 dealMs = deal.elapsed();
        while (blankCards() > 0 && deal.elapsed() < 60000) runFor(20);
        const qint64 shownMs = deal.elapsed();
        probe.tick();

        state.SetIterationTime(static_cast<double>(probe.longest) / 1000.0);
        state.counters["startMs"] = static_cast<double>(startMs);
        state.counters["dealMs"] = static_cast<double>(dealMs);
        state.counters["shownMs"] = static_cast<double>(shownMs);
        state.counters["cpuS"] = cpuSeconds() - cpuBefore;
        state.counters["over500"] = probe.over500;
        state.counters["blankLeft"] = blankCards();
        state.counters["peakMB"] = static_cast<double>(statusKb("VmHWM")) / 1024.0;

        table::clearTable();
        window.reset();
        table::releaseSingleInstanceLock();
        table::MainWindow::events() = {};
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    table::playOpening() = {};
    lanvorn::setEndHandler(std::move(previousEnd));
}
BENCHMARK(BM_firstDealBusy)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_kit::runOffscreen(argc, argv, nullptr, bench_kit::Needs::ExposedWindows);
}
