// What the benchmarks that show windows share: plain one-colour pictures in a file format, and a
// main that starts a QApplication on the offscreen platform (unless another one is asked for).
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QImage>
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

inline int runOffscreen(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_kit
