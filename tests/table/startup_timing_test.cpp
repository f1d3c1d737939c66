// How long a warm start takes: from building the main window (its start-up included) until the
// window is shown, exposed and the event queue has gone idle, on the program folder the build
// lays out.
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

#include "startup_fixture.h"

namespace {

using startup_test::StartupTest;

class StartupTiming : public StartupTest {};

TEST_F(StartupTiming, WarmStartShowsAnIdleWindowQuickly) {
    const QString game = QStringLiteral(LANVORN_GAME_DIR);
    if (!QFile::exists(game + "/image/spai.img"))
        GTEST_SKIP() << "the build has not laid out the card pictures";
    for (const char* file : {"/image/spai.img", "/image/hpai.img", "/2.cur"}) {
        QFile::remove(dir.path() + file);
        QFile::copy(game + file, dir.path() + file);
    }
    write("musicid", "music1", folder + "/music/none.mid");

    auto timeOneStart = [&] {
        QElapsedTimer clock;
        clock.start();
        table::MainWindow& w = start();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        const qint64 ms = clock.elapsed();
        window.reset();
        table::releaseSingleInstanceLock();
        return ms;
    };
    // The first start in a process also loads fonts, styles and plugins.
    const qint64 first = timeOneStart();
    const qint64 warm = timeOneStart();
    std::printf("first start in the process: %lld ms; warm start to an idle window: %lld ms\n",
                static_cast<long long>(first), static_cast<long long>(warm));
    RecordProperty("warm_start_ms", static_cast<int>(warm));
    EXPECT_TRUE(endCodes.empty());
    // Generous, so a loaded or instrumented machine does not fail it; the target is far below.
    EXPECT_LT(warm, 2000);
}

}  // namespace
