// The pause seam: a plain sleep unless the table or a test installs its own.
#include "platform/pause.h"

#include <chrono>
#include <thread>
#include <utility>

namespace platform {

namespace {
PauseHandler& handler() {
    static PauseHandler h;
    return h;
}
}  // namespace

void pause(int milliseconds) {
    if (milliseconds <= 0) return;
    if (auto& h = handler()) {
        h(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

PauseHandler setPauseHandler(PauseHandler h) { return std::exchange(handler(), std::move(h)); }

}  // namespace platform
