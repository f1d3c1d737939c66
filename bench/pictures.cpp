// Pictures as the player meets them, for comparing two builds (bench/compare_builds.sh for the
// time, bench/pictures_memory.sh for the peak memory of each benchmark run alone):
//   BM_editorOpening/N        the portrait editor's first opening with N small portraits in
//                             face.img, painted (18 is what its three rows hold)
//   BM_editorOpeningPhotos    the same with 18 portraits whose headers claim 6000 x 4000
//   BM_customBackground       the custom scheme with a 300-byte JPEG whose header claims
//                             6000 x 5000 as the window's picture
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_pictures
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "offscreen_bench.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/test_seams.h"
#include "state/global_state.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/picture_panel.h"
#include "table/presentation.h"

namespace {

using lanvorn::globals;

// A small JPEG whose frame header is changed to claim a large size: the decoder fills in what
// the data lacks, so the file decodes to a whole picture of the claimed size.
std::string jpegClaiming(int width, int height) {
    std::string bytes = bench_kit::plainPicture({16, 16}, QColor(40, 120, 190), "JPEG");
    const std::size_t frame = bytes.find("\xFF\xC0");
    if (frame == std::string::npos) return bytes;
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height & 0xFF);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}

// The exposed table window on a temporary program folder.
struct Table {
    QTemporaryDir dir;
    platform::RecordingPause pauses;
    std::unique_ptr<table::MainWindow> window;

    Table() {
        lanvorn::resetGlobals();
        auto& g = globals();
        g.gameIniPath = dir.path().toStdString() + "/game.ini";
        g.userIniPath = dir.path().toStdString() + "/user.ini";
        g.northName = "北";
        window = std::make_unique<table::MainWindow>();
        bench_kit::exposeWindow(*window);
    }

    // Back to a closed editor whose thumbnails were never built.
    void closeEditor() {
        auto& g = globals();
        for (QRadioButton* thumbnail : window->profilePanel()->findChildren<QRadioButton*>()) {
            if (thumbnail->objectName() != QStringLiteral("肖像")) delete thumbnail;
        }
        window->profilePanel()->hide();
        for (const char* name : {"展开时钟", "折回时钟"})
            table::setTimerInterval(window->timer(QString::fromUtf8(name)), 0);
        g.profilePanelSeat = 0;
        g.portraitThumbnailsBuilt = 0;
        bench_kit::paintPending();
    }
};

void openEditor(benchmark::State& state, const std::vector<std::string>& portraits) {
    Table t;
    globals().portraitImages = portraits;
    for (auto _ : state) {
        table::editNorthProfile();
        bench_kit::paintPending();
        state.PauseTiming();
        t.closeEditor();
        state.ResumeTiming();
    }
}

void BM_editorOpening(benchmark::State& state) {
    std::vector<std::string> portraits;
    for (int i = 0; i < state.range(0); ++i)
        portraits.push_back(bench_kit::plainPicture({32, 32}, QColor(i % 256, 90, 160)));
    openEditor(state, portraits);
}
BENCHMARK(BM_editorOpening)->Arg(18)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_editorOpeningPhotos(benchmark::State& state) {
    openEditor(state, std::vector<std::string>(18, jpegClaiming(6000, 4000)));
}
BENCHMARK(BM_editorOpeningPhotos)->Unit(benchmark::kMillisecond);

void BM_customBackground(benchmark::State& state) {
    Table t;
    const std::string file = t.dir.path().toStdString() + "/claims.jpg";
    platform::writeFileAtomically(file, jpegClaiming(6000, 5000));
    platform::writeIni(globals().gameIniPath, "backdinyi", "backimage1", file);
    for (auto _ : state) {
        table::applyBackgroundScheme(4);
        bench_kit::paintPending();
        benchmark::DoNotOptimize(t.window->clientArea()->picture().size());
    }
}
BENCHMARK(BM_customBackground)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_kit::runOffscreen(argc, argv); }
