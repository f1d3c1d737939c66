// Painting the pending updates, then sleeping.
#include "table/repaint_pause.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <thread>

namespace table {

void pauseWithRepaint(int milliseconds) {
    if (QCoreApplication::instance() != nullptr) {
        // Only the posted paint requests run; clicks, keys and timers wait for the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    }
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace table
