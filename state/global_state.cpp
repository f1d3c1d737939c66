// The one instance of the program's state and the points arithmetic.
#include "state/global_state.h"

#include <limits>

namespace lanvorn {

namespace {
GlobalState& instance() {
    static GlobalState state;
    return state;
}
}  // namespace

GlobalState& globals() { return instance(); }

void resetGlobals() { instance() = GlobalState{}; }

std::int32_t saturatePoints(std::int64_t value) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < lo ? lo : (value > hi ? hi : value));
}

std::int32_t addPoints(std::int32_t a, std::int64_t b) {
    // Clamp b first so the 64-bit sum itself cannot overflow.
    constexpr std::int64_t bound = std::int64_t{1} << 40;
    if (b > bound) b = bound;
    if (b < -bound) b = -bound;
    return saturatePoints(std::int64_t{a} + b);
}

}  // namespace lanvorn
