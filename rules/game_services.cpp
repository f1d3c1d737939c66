// The installed services.
#include "rules/game_services.h"

#include <stdexcept>
#include <utility>

namespace rules {

namespace {
// The one slot for the installed services; it stays null until setServices is first called.
GameServices*& installed() {
    static GameServices* s = nullptr;
    return s;
}
}  // namespace

GameServices& services() {
    if (!installed()) throw std::logic_error("no game services installed");
    return *installed();
}

// Returns the services it replaced, so a caller can put them back later.
GameServices* setServices(GameServices* s) { return std::exchange(installed(), s); }

}  // namespace rules
