// The name a seat goes by: every announcement of the table and the scoring reads it.
#include "state/global_state.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalState, SeatNameIsNorthsWestsOrElseEasts) {
    lanvorn::resetGlobals();
    auto& g = lanvorn::globals();
    g.eastName = "玩家";
    g.northName = "北北";
    g.westName = "西西";
    const struct {
        lanvorn::Seat seat;
        const char* name;
    } cases[] = {{lanvorn::seat::east, "玩家"},
                 {lanvorn::seat::north, "北北"},
                 {lanvorn::seat::west, "西西"},
                 {lanvorn::seat::hint, "玩家"},
                 {0, "玩家"}};
    for (const auto& c : cases) EXPECT_EQ(g.seatName(c.seat), c.name) << c.seat;
    lanvorn::resetGlobals();
}

}  // namespace
