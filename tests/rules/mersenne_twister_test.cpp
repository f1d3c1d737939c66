// The dealing engine gives std::mt19937's numbers, so seeded deals stay the deals they were.
#include "rules/mersenne_twister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace {

TEST(MersenneTwister, DrawsTheNumbersOfStdMt19937) {
    for (std::uint32_t seed : {0u, 1u, 5489u, 1000u, 20261214u, 4294967295u}) {
        std::mt19937 reference(seed);
        rules::MersenneTwister engine(seed);
        // Past the state's 624 words, so the second twist is covered too.
        for (int i = 0; i < 1500; ++i)
            ASSERT_EQ(engine(), reference()) << "seed " << seed << ", number " << i;
    }
}

TEST(MersenneTwister, ShufflesAndReseedsAsStdMt19937) {
    rules::MersenneTwister engine(1);
    for (std::uint32_t seed = 1000; seed < 1100; ++seed) {
        std::array<int, 84> expected{}, deck{};
        std::iota(expected.begin(), expected.end(), 0);
        std::iota(deck.begin(), deck.end(), 0);
        std::mt19937 reference(seed);
        std::shuffle(expected.begin(), expected.end(), reference);
        engine.seed(seed);
        std::shuffle(deck.begin(), deck.end(), engine);
        ASSERT_EQ(deck, expected) << "seed " << seed;
    }
}

}  // namespace
