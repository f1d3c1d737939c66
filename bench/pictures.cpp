// Pictures as the player meets them, for comparing two builds (bench/compare_builds.sh for the
// time, bench/pictures_memory.sh for the peak memory of each benchmark run alone):
//   BM_editorOpening/N        the portrait editor's first opening with N small portraits in
//                             face.img, painted (18 is what its three rows hold)
//   BM_editorOpeningPhotos    the same with 18 portraits whose headers claim 6000 x 4000
//   BM_customBackground       the custom scheme with a 300-byte JPEG whose header claims
//                             6000 x 5000 as the window's picture
//   BM_editorOpeningPngPhotos the editor with 18 PNG portraits of 6000 x 4000 (PNG has no
//                             scaling inside the format: every pixel is decoded)
//   BM_editorOpeningCostly/K  the editor with 18 portraits of one costly kind K (the names in
//                             the output): interlaced or 16-bit PNG, GIF screen, progressive JPEG
//   BM_customBackgroundProgressive  the custom scheme with a 520-byte progressive JPEG claiming
//                             12000 x 12000
//   BM_feed/K                 one picture through the reader, as BM_decode: K = 0 and 1 the same
//                             normal background and portrait, then a JPEG with stray bytes
//                             between its segments, files carrying far more than their picture
//                             (metadata, image data running on past the rows), and a PNG photo of
//                             noise (what bounding its image data costs an ordinary PNG)
//   BM_decode/K               one picture through the reader: K = 0 a normal background, 1 a
//                             normal portrait (the baselines for the ratios), then each costly
//                             kind of file as the game asks for it; from 12 on, an ordinary photo
//                             that the reader must take (24 megapixels, progressive, 4:4:4, as
//                             background and as portrait: the ceiling of the price is its price)
//                             beside, for each format, the costliest file that the price still
//                             accepts (each made as large as the price allows): none should take
//                             longer than the photo
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_pictures
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "offscreen_bench.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/picture_header.h"
#include "platform/qt/picture_reader.h"
#include "platform/test_seams.h"
#include "state/global_state.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/picture_panel.h"
#include "table/presentation.h"
#include "tests/platform/hostile_pictures.h"
#include "tests/platform/photo_files.h"

namespace {

using lanvorn::globals;

using hostile::jpegClaiming;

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

void BM_editorOpeningPngPhotos(benchmark::State& state) {
    openEditor(state, std::vector<std::string>(18, hostile::png(6000, 4000)));
}
BENCHMARK(BM_editorOpeningPngPhotos)->Unit(benchmark::kMillisecond);

// Files that cost far more to decode than their size says, and two normal pictures to measure
// them against. Each is asked for as the game asks: a background cut to the window's client
// area from the top left, a portrait stretched over its button, a cursor kept in proportion.
// The files are made when their benchmark runs, so that each run holds only its own.
struct PictureCase {
    const char* name;
    std::string (*bytes)();
    QSize box;
    platform::PictureFit fit;
};

// Whether the reader takes the picture for this box and fit, by its price alone.
bool accepted(const std::string& bytes, QSize box, platform::PictureFit fit) {
    const auto header = platform::readPictureHeader(bytes);
    if (!header) return false;
    const QSize size(static_cast<int>(header->width), static_cast<int>(header->height));
    QSize kept = size.boundedTo(box);
    if (fit == platform::PictureFit::KeepAspect) kept = size.scaled(box, Qt::KeepAspectRatio);
    const auto request = fit == platform::PictureFit::TopLeft ? platform::DecodeRequest::TopLeft
                                                              : platform::DecodeRequest::Scaled;
    return platform::affordable(platform::decodeCost(*header, request,
                                                     static_cast<std::uint32_t>(kept.width()),
                                                     static_cast<std::uint32_t>(kept.height())));
}

// The file `make(n)` for the largest n the price accepts (n found by halving between 1 and
// `most`; make(1) must be accepted).
template <typename Make>
std::string costliestAccepted(Make make, int most, QSize box, platform::PictureFit fit) {
    int low = 1;
    int high = most;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (accepted(make(middle), box, fit)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return make(low);
}

const std::vector<PictureCase>& pictureCases() {
    using platform::PictureFit;
    static const std::vector<PictureCase> cases = {
        {"normal background (1024 x 768 JPEG)",
         [] {
             return bench_kit::plainPicture({1024, 768}, QColor(40, 120, 190), "JPEG");
         },
         {716, 494},
         PictureFit::TopLeft},
        {"normal portrait (300 x 300 PNG)",
         [] {
             return bench_kit::plainPicture({300, 300}, QColor(40, 120, 190));
         },
         {34, 34},
         PictureFit::Stretch},
        {"progressive JPEG claiming 12000 x 12000",
         [] { return hostile::jpegClaiming(12000, 12000, true); },
         {716, 494},
         PictureFit::TopLeft},
        {"progressive JPEG 2000 x 2000, 1000 scans",
         [] { return hostile::withRepeatedScans(hostile::jpegClaiming(2000, 2000, true), 1000); },
         {34, 34},
         PictureFit::Stretch},
        {"sequential JPEG claiming 40000 x 40000",
         [] { return hostile::jpegClaiming(40000, 40000); },
         {34, 34},
         PictureFit::Stretch},
        {"GIF with a 5700 x 5700 screen",
         [] { return hostile::gifScreen(5700, 5700); },
         {716, 494},
         PictureFit::TopLeft},
        {"cursor holding a 5600 x 5600 PNG",
         [] { return hostile::iconHolding(hostile::png(5600, 5600, 6), 2); },
         {32, 32},
         PictureFit::KeepAspect},
        {"interlaced PNG 5600 x 5600",
         [] { return hostile::png(5600, 5600, 2, 8, true); },
         {34, 34},
         PictureFit::Stretch},
        {"16-bit PNG 4000 x 4000",
         [] { return hostile::png(4000, 4000, 2, 16); },
         {34, 34},
         PictureFit::Stretch},
        {"PNG 6000 x 4000", [] { return hostile::png(6000, 4000); }, {34, 34}, PictureFit::Stretch},
        {"PNG of 64 x 64 with 300 compressed comments of 7 MB",
         [] { return hostile::withComments(hostile::png(64, 64), 300, 7'000'000); },
         {34, 34},
         PictureFit::Stretch},
        {"GIF of 16 x 16 whose 150 KB of data name 400 million pixels",
         [] { return hostile::gifLzwRepeats(100000); },
         {34, 34},
         PictureFit::Stretch},
        // 12..: the ordinary photo, and the costliest file of each format still accepted.
        {"ordinary photo: 6000 x 4000 progressive 4:4:4 JPEG as background",
         [] { return photo::jpeg(6000, 4000, photo::k444, true); },
         {716, 494},
         PictureFit::TopLeft},
        {"ordinary photo: 6000 x 4000 progressive 4:4:4 JPEG as portrait",
         [] { return photo::jpeg(6000, 4000, photo::k444, true); },
         {34, 34},
         PictureFit::Stretch},
        {"costliest JPEG: 2048 x 2048 progressive grey, most repeated scans",
         [] {
             return costliestAccepted([](int n) { return photo::greyRepeatingScans(2048, n); }, 2000,
                                      {34, 34}, PictureFit::Stretch);
         },
         {34, 34},
         PictureFit::Stretch},
        {"costliest JPEG: progressive 4:4:4 claiming the largest size",
         [] {
             return costliestAccepted(
                 [](int n) { return photo::jpegClaiming(n * 3 / 2, n, photo::k444, true); }, 20000, {34, 34},
                 PictureFit::Stretch);
         },
         {34, 34},
         PictureFit::Stretch},
        {"costliest PNG: 16-bit RGBA portrait, largest square",
         [] {
             return costliestAccepted([](int n) { return hostile::png(n, n, 6, 16); }, 20000, {34, 34},
                                      PictureFit::Stretch);
         },
         {34, 34},
         PictureFit::Stretch},
        {"costliest PNG: 16-bit RGB portrait, largest square",
         [] {
             return costliestAccepted([](int n) { return hostile::png(n, n, 2, 16); }, 20000, {34, 34},
                                      PictureFit::Stretch);
         },
         {34, 34},
         PictureFit::Stretch},
        {"costliest PNG: 16-bit RGB background, largest square",
         [] {
             return costliestAccepted([](int n) { return hostile::png(n, n, 2, 16); }, 20000, {716, 494},
                                      PictureFit::TopLeft);
         },
         {716, 494},
         PictureFit::TopLeft},
        {"costliest PNG: interlaced 8-bit RGBA portrait, largest square",
         [] {
             return costliestAccepted([](int n) { return hostile::png(n, n, 6, 8, true); }, 20000, {34, 34},
                                      PictureFit::Stretch);
         },
         {34, 34},
         PictureFit::Stretch},
        {"costliest PNG: 8-bit RGB portrait, largest square",
         [] {
             return costliestAccepted([](int n) { return hostile::png(n, n); }, 20000, {34, 34},
                                      PictureFit::Stretch);
         },
         {34, 34},
         PictureFit::Stretch},
        {"costliest GIF: largest screen as background",
         [] {
             return costliestAccepted([](int n) { return hostile::gifScreen(n, n); }, 65535, {716, 494},
                                      PictureFit::TopLeft);
         },
         {716, 494},
         PictureFit::TopLeft},
        {"costliest GIF: 16 x 16 naming the most pixels",
         [] {
             return costliestAccepted([](int n) { return hostile::gifLzwRepeats(n); }, 100000, {34, 34},
                                      PictureFit::Stretch);
         },
         {34, 34},
         PictureFit::Stretch},
        {"costliest BMP: run-length, largest square portrait",
         [] {
             return costliestAccepted([](int n) { return hostile::bmpRle(n, n); }, 30000, {34, 34},
                                      PictureFit::Stretch);
         },
         {34, 34},
         PictureFit::Stretch},
        {"costliest cursor: holding the largest 8-bit RGBA PNG",
         [] {
             return costliestAccepted([](int n) { return hostile::iconHolding(hostile::png(n, n, 6), 2); },
                                      20000, {32, 32}, PictureFit::KeepAspect);
         },
         {32, 32},
         PictureFit::KeepAspect},
    };
    return cases;
}

void BM_decode(benchmark::State& state) {
    const PictureCase& c = pictureCases()[static_cast<std::size_t>(state.range(0))];
    const std::string bytes = c.bytes();
    bool decoded = false;
    for (auto _ : state) {
        const QImage image = platform::decodePicture(bytes, c.box, c.fit);
        decoded = !image.isNull();
        benchmark::DoNotOptimize(image.size());
    }
    const auto header = platform::readPictureHeader(bytes);
    std::string size;
    if (header) {
        size = " (" + std::to_string(header->width) + " x " + std::to_string(header->height);
        if (header->format == platform::PictureFormat::Jpeg)
            size += ", " + std::to_string(header->scans) + " scans";
        size += ")";
    }
    state.SetLabel(std::string(c.name) + size + (decoded ? "" : ": refused"));
}
BENCHMARK(BM_decode)->DenseRange(0, 24)->Unit(benchmark::kMillisecond);

// The portrait editor with 18 portraits of one costly kind (a face.img of such pictures).
void BM_editorOpeningCostly(benchmark::State& state) {
    static const char* const names[] = {"interlaced PNG 5600 x 5600", "16-bit PNG 4000 x 4000",
                                        "GIF with a 5700 x 5700 screen", "progressive JPEG 6000 x 6000"};
    std::string portrait;
    switch (state.range(0)) {
        case 0:
            portrait = hostile::png(5600, 5600, 2, 8, true);
            break;
        case 1:
            portrait = hostile::png(4000, 4000, 2, 16);
            break;
        case 2:
            portrait = hostile::gifScreen(5700, 5700);
            break;
        default:
            portrait = hostile::jpegClaiming(6000, 6000, true);
            break;
    }
    openEditor(state, std::vector<std::string>(18, portrait));
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_editorOpeningCostly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_customBackgroundProgressive(benchmark::State& state) {
    Table t;
    const std::string file = t.dir.path().toStdString() + "/claims.jpg";
    platform::writeFileAtomically(file, hostile::jpegClaiming(12000, 12000, true));
    platform::writeIni(globals().gameIniPath, "backdinyi", "backimage1", file);
    for (auto _ : state) {
        table::applyBackgroundScheme(4);
        bench_kit::paintPending();
        benchmark::DoNotOptimize(t.window->clientArea()->picture().size());
    }
}
BENCHMARK(BM_customBackgroundProgressive)->Unit(benchmark::kMillisecond);

// What reaches the decoder: files whose picture is small beside what they carry, and two normal
// pictures to measure them against.
const std::vector<PictureCase>& feedCases() {
    using platform::PictureFit;
    static const std::vector<PictureCase> cases = {
        {"normal background (1024 x 768 JPEG)",
         [] {
             return bench_kit::plainPicture({1024, 768}, QColor(40, 120, 190), "JPEG");
         },
         {716, 494},
         PictureFit::TopLeft},
        {"normal portrait (300 x 300 PNG)",
         [] {
             return bench_kit::plainPicture({300, 300}, QColor(40, 120, 190));
         },
         {34, 34},
         PictureFit::Stretch},
        {"JPEG 640 x 480 with two stray bytes after its JFIF segment",
         [] {
             return hostile::withStrayBytes(bench_kit::plainPicture({640, 480}, QColor(40, 120, 190), "JPEG"),
                                            std::string(2, '\0'));
         },
         {716, 494},
         PictureFit::TopLeft},
        {"PNG of 1 x 1 whose image data runs on for 4 GiB (a 27 MB file)",
         [] { return hostile::png(1, 1, 2, 8, false, std::uint64_t{4} << 30); },
         {34, 34},
         PictureFit::Stretch},
        {"JPEG of 64 x 64 with 16 MiB of comments",
         [] {
             return hostile::withSegments(bench_kit::plainPicture({64, 64}, QColor(40, 120, 190), "JPEG"),
                                          0xFE, 256, 65533);
         },
         {716, 494},
         PictureFit::TopLeft},
        {"JPEG of 64 x 64 with 8 MiB each of APP1 and APP2",
         [] {
             const std::string jpeg = bench_kit::plainPicture({64, 64}, QColor(40, 120, 190), "JPEG");
             return hostile::withSegments(hostile::withSegments(jpeg, 0xE1, 128, 65533), 0xE2, 128, 65533);
         },
         {716, 494},
         PictureFit::TopLeft},
        {"PNG of 64 x 64 with 63 MB of suggested palettes",
         [] {
             return hostile::withChunks(hostile::png(64, 64), "sPLT", 8,
                                        hostile::suggestedPalette(1'300'000));
         },
         {34, 34},
         PictureFit::Stretch},
        {"PNG photo of noise 2000 x 2000 as a portrait",
         [] {
             QImage image(2000, 2000, QImage::Format_RGB32);
             std::uint32_t state = 12345;
             for (int y = 0; y < image.height(); ++y) {
                 auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                 for (int x = 0; x < image.width(); ++x) {
                     state = state * 1664525u + 1013904223u;
                     line[x] = 0xFF000000u | (state >> 8);
                 }
             }
             QByteArray bytes;
             QBuffer buffer(&bytes);
             buffer.open(QIODevice::WriteOnly);
             image.save(&buffer, "PNG");
             return bytes.toStdString();
         },
         {34, 34},
         PictureFit::Stretch},
    };
    return cases;
}

void BM_feed(benchmark::State& state) {
    const PictureCase& c = feedCases()[static_cast<std::size_t>(state.range(0))];
    const std::string bytes = c.bytes();
    bool decoded = false;
    for (auto _ : state) {
        const QImage image = platform::decodePicture(bytes, c.box, c.fit);
        decoded = !image.isNull();
        benchmark::DoNotOptimize(image.size());
    }
    state.SetLabel(std::string(c.name) + (decoded ? "" : ": refused"));
}
BENCHMARK(BM_feed)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_kit::runOffscreen(argc, argv, nullptr, bench_kit::Needs::ExposedWindows);
}
