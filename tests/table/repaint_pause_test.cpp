// The program's pause paints what is waiting to be painted and handles nothing else.
#include "table/repaint_pause.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// Counts its paint events and draws nothing.
class CountingWidget : public QWidget {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(RepaintPause, PaintsPendingUpdatesButRunsNoTimerAndLasts) {
    CountingWidget widget;
    widget.resize(50, 50);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // Lets the first paints after exposure finish, so that before counts only what the later
    // update adds.
    QCoreApplication::processEvents();
    const int before = widget.paints;

    bool timerRan = false;
    // Queued before the pause: still unrun afterwards shows the pause dispatched no timers, and
    // the processEvents below shows it was only held back.
    QTimer::singleShot(0, [&] { timerRan = true; });
    widget.update();
    QElapsedTimer clock;
    clock.start();
    table::pauseWithRepaint(30);
    EXPECT_GE(clock.elapsed(), 30);
    EXPECT_GT(widget.paints, before);
    EXPECT_FALSE(timerRan);
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan);
}

}  // namespace
