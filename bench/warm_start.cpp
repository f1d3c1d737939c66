// A warm start of the table: from building the main window (its start-up included) until it is
// shown, exposed and the event queue has gone idle, on a program folder with the game's own card
// pictures. The baseline of the same run is a bare main window with a menu bar and a line of
// text shown the same way.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>
#include <vector>

#include "offscreen_bench.h"
#include "platform/ini_file.h"
#include "platform/qt/audio.h"
#include "platform/qt/shell.h"
#include "platform/test_seams.h"
#include "state/global_state.h"
#include "state/program_end.h"
#include "table/main_window.h"
#include "table/startup.h"

namespace {

// Shows the window and runs the event loop until it is exposed and nothing is left to do.
bool showUntilIdle(QWidget& window) {
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (clock.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
    return true;
}

// A program folder with the card pictures and cursor the build laid out, music pointing at a
// missing file (no music), and the start-up's handlers on it.
struct ProgramFolder {
    bool ready() {
        const QString game = QStringLiteral(LANVORN_GAME_DIR);
        for (const char* sub : {"/image", "/wav", "/music", "/back", "/user"})
            QDir().mkpath(dir.path() + sub);
        for (const char* file : {"/image/spai.img", "/image/hpai.img", "/2.cur"})
            if (!QFile::copy(game + file, dir.path() + file)) return false;
        const std::string folder = dir.path().toStdString();
        if (!platform::writeIni(folder + "/game.ini", "musicid", "music1", folder + "/music/none.mid"))
            return false;
        places = {folder, folder + "/instance.lock"};
        table::installStartupHandlers(places);
        return true;
    }
    QTemporaryDir dir;
    table::StartupPlaces places;
};

void BM_warmStart(benchmark::State& state) {
    ProgramFolder folder;
    if (!folder.ready()) {
        state.SkipWithError("the build has not laid out the card pictures in " LANVORN_GAME_DIR);
        return;
    }
    platform::PrompterGuard prompts;
    platform::AudioGuard audio;
    platform::ShellGuard shell;
    std::vector<int> endCodes;
    auto previousEnd = lanvorn::setEndHandler([&](int code) { endCodes.push_back(code); });
    // Closing the window is not part of a start: the timer stops for it inside the loop.
    auto startOnce = [&](bool timed) {
        lanvorn::resetGlobals();
        auto window = std::make_unique<table::MainWindow>();
        const bool shown = showUntilIdle(*window);
        if (timed) state.PauseTiming();
        window.reset();
        table::releaseSingleInstanceLock();
        table::MainWindow::events() = {};
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (timed) state.ResumeTiming();
        return shown;
    };
    // The first start in a process also loads fonts, styles and plugins.
    startOnce(false);
    for (auto _ : state) {
        if (!startOnce(true)) {
            state.SkipWithError("the table was never exposed");
            break;
        }
    }
    if (!endCodes.empty()) state.SkipWithError("the start-up ended the program");
    lanvorn::setEndHandler(std::move(previousEnd));
}
BENCHMARK(BM_warmStart)->Unit(benchmark::kMillisecond);

void BM_bareWindow(benchmark::State& state) {
    auto startOnce = [&](bool timed) {
        auto window = std::make_unique<QMainWindow>();
        window->resize(800, 600);
        for (const char* title : {"游戏(&G)", "设置(&S)", "帮助(&H)"})
            window->menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("-"));
        window->setCentralWidget(new QLabel(QStringLiteral("Lanvorn")));
        const bool shown = showUntilIdle(*window);
        if (timed) state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (timed) state.ResumeTiming();
        return shown;
    };
    startOnce(false);
    for (auto _ : state) {
        if (!startOnce(true)) {
            state.SkipWithError("the window was never exposed");
            break;
        }
    }
}
BENCHMARK(BM_bareWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_kit::runOffscreen(argc, argv); }
