// What the benchmarks that show windows share: plain one-colour pictures in a file format, a
// window shown and exposed before the measured steps, and a main that starts a QApplication on
// the offscreen platform (unless another one is asked for).
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <string>

namespace bench_kit {

inline std::string plainPicture(QSize size, QColor colour, const char* format = "PNG") {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// Shows a window and waits until the platform has exposed it, so repaint() paints and the
// steps measured afterwards include what the player would see drawn. A run that needs the
// painting stops with kNeverExposed when this fails: its figures would be of a window never drawn.
inline bool exposeWindow(QWidget& window) {
    window.show();
    for (int round = 0; round < 200; ++round) {
        QCoreApplication::processEvents();
        if (window.windowHandle() != nullptr && window.windowHandle()->isExposed()) {
            QCoreApplication::processEvents();  // the first paint
            return true;
        }
    }
    return false;
}

inline constexpr const char* kNeverExposed =
    "the window was never exposed, so nothing would be painted and there is nothing to measure";

// Paints what a step left to be painted (the update requests of the shown window).
inline void paintPending() { QCoreApplication::processEvents(); }

// What a program's benchmarks ask of the platform before the first of them runs.
enum class Needs { Nothing, ExposedWindows };

// With Needs::ExposedWindows the program ends with an error, before any benchmark, on a platform
// that does not expose a shown window (the painted runs would measure nothing drawn).
inline int runOffscreen(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr,
                        Needs needs = Needs::Nothing) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (needs == Needs::ExposedWindows) {
        QWidget probe;
        probe.resize(200, 100);
        if (!exposeWindow(probe)) {
            std::fprintf(stderr, "%s: on the platform \"%s\" %s\n", argv[0],
                         qPrintable(QGuiApplication::platformName()), kNeverExposed);
            return 1;
        }
    }
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_kit
