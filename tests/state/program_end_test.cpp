// The finaliser runs once however the program ends, also when it ends before any loop runs.
#include "state/program_end.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "state/global_state.h"

namespace {

namespace seat = lanvorn::seat;

int finaliserRuns = 0;
void countingFinaliser() { ++finaliserRuns; }
void announcingFinaliser() {
    ++finaliserRuns;
    std::fprintf(stderr, "finaliser run %d\n", finaliserRuns);
}

TEST(ProgramEnd, FinaliserRunsOnceWhenAskedTwice) {
    finaliserRuns = 0;
    lanvorn::registerFinaliser(countingFinaliser);
    lanvorn::runFinaliser();
    lanvorn::runFinaliser();
    EXPECT_EQ(finaliserRuns, 1);
}

TEST(ProgramEnd, FreeGlobalsReleasesTextsAndArraysAndSurvivesEmptyOnes) {
    auto& g = lanvorn::globals();
    g.playerName = "访客";
    g.verticalCardImages.assign(26, std::string(100, 'x'));
    g.musicScanNames = {"a.mid"};
    g.scoreTable[seat::east][1] = "东家";
    lanvorn::freeGlobals();
    EXPECT_TRUE(g.playerName.empty());
    EXPECT_TRUE(g.verticalCardImages.empty());
    EXPECT_TRUE(g.musicScanNames.empty());
    EXPECT_TRUE(g.scoreTable[seat::east][1].empty());
    lanvorn::freeGlobals();  // everything empty already
    EXPECT_TRUE(g.playerName.empty());
}

TEST(ProgramEnd, InstalledEndHandlerReceivesTheCodeInsteadOfEnding) {
    int seen = -1;
    auto previous = lanvorn::setEndHandler([&](int code) { seen = code; });
    lanvorn::endProgram(0);
    lanvorn::setEndHandler(std::move(previous));
    EXPECT_EQ(seen, 0);
}

// Ending from a handler (no message loop involved) ends the process with the code given and
// the finaliser announced exactly once, although the normal exit path would run it too.
TEST(ProgramEndDeathTest, EndingAtOnceRunsTheFinaliserOnceAndExitsWithTheCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            finaliserRuns = 0;
            lanvorn::registerFinaliser(announcingFinaliser);
            lanvorn::endProgram(0);
            std::fprintf(stderr, "still running\n");
        },
        ::testing::ExitedWithCode(0), "^finaliser run 1\n$");
}

TEST(ProgramEndDeathTest, NormalExitRunsTheFinaliserOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            finaliserRuns = 0;
            lanvorn::registerFinaliser(announcingFinaliser);
            lanvorn::runFinaliser();  // the loop ended and main finalised
            std::exit(0);             // then the process exit must not run it again
        },
        ::testing::ExitedWithCode(0), "^finaliser run 1\n$");
}

}  // namespace
