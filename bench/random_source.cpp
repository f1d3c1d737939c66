// What a use site pays for the program's random source: a reseed from the clock and a few draws,
// against the same done the former way (std::seed_seq over a Mersenne Twister's 624 words) in the
// same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "platform/random.h"

namespace {

// A use site: reseed, then the draws of a random tactic or a praise word.
void BM_reseedAndDraw(benchmark::State& state) {
    auto& random = platform::random();
    for (auto _ : state) {
        random.reseed();
        benchmark::DoNotOptimize(random.between(1, 5));
        benchmark::DoNotOptimize(random.between(1, 4));
    }
}
BENCHMARK(BM_reseedAndDraw);

// The baseline: the former reseed, seed_seq over mt19937.
void BM_reseedAndDrawMt19937(benchmark::State& state) {
    std::mt19937 engine;
    unsigned counter = 0;
    for (auto _ : state) {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        std::seed_seq seq{static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32), ++counter};
        engine.seed(seq);
        benchmark::DoNotOptimize(std::uniform_int_distribution<int>(1, 5)(engine));
        benchmark::DoNotOptimize(std::uniform_int_distribution<int>(1, 4)(engine));
    }
}
BENCHMARK(BM_reseedAndDrawMt19937);

}  // namespace

BENCHMARK_MAIN();
