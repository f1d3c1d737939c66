// The program's random source: its generator against published values, draws that stay in range
// and come evenly, and reseeds that never repeat a sequence.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/random_engine.h"

namespace {

TEST(RandomEngine, MatchesTheReferenceOutputs) {
    std::uint64_t state = 0;
    EXPECT_EQ(platform::splitMix64(state), 0xe220a8397b1dcdafULL);
    EXPECT_EQ(platform::splitMix64(state), 0x6e789e6aa1b965f4ULL);

    platform::Xoshiro256 engine;
    engine.setState(1, 2, 3, 4);
    const std::vector<std::uint64_t> expected = {11520, 0, 1509978240, 1215971899390074240ULL};
    for (std::uint64_t v : expected) EXPECT_EQ(engine.next(), v);

    // Seeding fills the four words from SplitMix64: the same seed, the same sequence.
    platform::Xoshiro256 a(42), b(42), c(43);
    const auto first = a.next();
    EXPECT_EQ(first, b.next());
    EXPECT_NE(first, c.next());
}

TEST(RandomEngine, DrawsBelowARangeEvenly) {
    platform::Xoshiro256 engine(20261214);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) {
        const auto v = engine.below(6);
        ASSERT_LT(v, 6u);
        ++counts[v];
    }
    for (int n : counts) {
        EXPECT_GT(n, 9400);
        EXPECT_LT(n, 10600);
    }
    EXPECT_EQ(engine.below(1), 0u);
    EXPECT_LT(engine.below(UINT32_MAX), UINT32_MAX);
}

struct Range {
    int low;
    int high;
};

TEST(ClockRandom, StaysInEveryRange) {
    auto& random = platform::random();
    for (const Range r : {Range{1, 6}, Range{0, 83}, Range{-5, 5}, Range{1, 2}, Range{INT_MIN, INT_MAX},
                          Range{INT_MIN, INT_MIN + 1}, Range{INT_MAX - 1, INT_MAX}}) {
        random.reseed();
        for (int i = 0; i < 200; ++i) {
            const int v = random.between(r.low, r.high);
            ASSERT_TRUE(v >= r.low && v <= r.high) << v << " outside " << r.low << ".." << r.high;
        }
    }
    // An empty or single range answers its low end.
    EXPECT_EQ(random.between(5, 5), 5);
    EXPECT_EQ(random.between(5, 2), 5);
}

TEST(ClockRandom, ReseedsInARowGiveDifferentSequences) {
    auto& random = platform::random();
    const auto draw = [&] {
        random.reseed();
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(random.between(1, 84));
        return v;
    };
    const auto a = draw(), b = draw(), c = draw();
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
}

}  // namespace
