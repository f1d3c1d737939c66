// Pictures of the table and of the players' windows for a person to look at, taken on a real X
// server (scripts/screenshots.sh runs this under Xvfb):
//   lanvorn_screenshots [--gtest_filter=...] SHOT_DIR
// The pictures are set up with the tests' fixtures, so each is a GoogleTest case; a case fails
// when its picture cannot be taken or saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "shot_folder.h"

namespace {
QString folder;
}

const QString& screenshots::shotFolder() { return folder; }

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [--gtest_filter=...] SHOT_DIR\n", argv[0]);
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    return RUN_ALL_TESTS();
}
