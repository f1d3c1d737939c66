// How fast whole hands play without a window (north and west by the computer, east by the hint,
// pauses at 0), plain and scored, against dealing alone as the baseline of the same run.
// Counters: tricks per hand and how the hands ended.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <optional>

#include "platform/test_seams.h"
#include "rules/headless_game.h"
#include "rules/headless_services.h"
#include "rules/scored_headless_game.h"
#include "state/global_state.h"

namespace {

// A fresh state and quiet services; the seeded random source unless the clock's is asked for.
struct Quiet {
    explicit Quiet(bool seeded = true) {
        lanvorn::resetGlobals();
        if (seeded) random.emplace(20261214u);
    }
    std::optional<platform::RandomGuard<platform::SeededRandom>> random;
    rules::HeadlessServices services;
};

rules::Seat bankerOf(std::uint32_t seed) { return static_cast<rules::Seat>(seed % 3 + lanvorn::seat::east); }

void report(benchmark::State& state, long tricks, const std::map<rules::HandEnding, int>& endings) {
    const auto hands = static_cast<double>(state.iterations());
    state.counters["hands/s"] = benchmark::Counter(hands, benchmark::Counter::kIsRate);
    state.counters["tricks/hand"] = benchmark::Counter(static_cast<double>(tricks) / hands);
    for (const auto& [ending, n] : endings)
        state.counters[rules::handEndingName(ending)] = benchmark::Counter(static_cast<double>(n) / hands);
}

// The baseline: shuffling, dealing and arranging only.
void BM_dealOnly(benchmark::State& state) {
    Quiet quiet;
    rules::HeadlessGame game(quiet.services);
    std::uint32_t seed = 1000;
    for (auto _ : state) {
        game.deal(seed, bankerOf(seed));
        ++seed;
        benchmark::DoNotOptimize(lanvorn::globals().pile(lanvorn::eastHand).kinds.data());
    }
}
BENCHMARK(BM_dealOnly);

// Plays one deal after another from firstSeed with `play` and reports what they did.
template <class Game, class PlayDeal>
void playHands(benchmark::State& state, Quiet& quiet, Game& game, std::uint32_t firstSeed, PlayDeal play) {
    std::uint32_t seed = firstSeed;
    long tricks = 0;
    std::map<rules::HandEnding, int> endings;
    for (auto _ : state) {
        quiet.services.clearCalls();
        const rules::HandReport r = play(game, seed, bankerOf(seed));
        ++seed;
        tricks += r.tricks;
        ++endings[r.ending];
        if (!r.faults.empty()) state.SkipWithError(r.faults.front().c_str());
    }
    report(state, tricks, endings);
}

void BM_wholeHand(benchmark::State& state) {
    Quiet quiet;
    rules::HeadlessGame game(quiet.services);
    playHands(state, quiet, game, 1000, [](rules::HeadlessGame& g, std::uint32_t seed, rules::Seat banker) {
        return g.playDeal(seed, banker);
    });
}
BENCHMARK(BM_wholeHand);

// Whole scored hands, the human answering No; seeded: the rules' seeded random source (the same
// hands every run), or the program's own, reseeded from the clock at every use site as in the game.
void playScoredHands(benchmark::State& state, bool seeded) {
    Quiet quiet(seeded);
    quiet.services.defaultAnswer = platform::MessageAnswer::No;
    lanvorn::globals().ruleBasePoints = 10;
    rules::ScoredHeadlessGame game(quiet.services);
    playHands(state, quiet, game, 5000,
              [](rules::ScoredHeadlessGame& g, std::uint32_t seed, rules::Seat banker) {
                  lanvorn::globals().bankerSeat = banker;
                  return g.playScoredDeal(seed, banker);
              });
    if (seeded)
        state.counters["empty-hand wins"] = benchmark::Counter(static_cast<double>(game.emptyHandWins()));
}

void BM_scoredHand(benchmark::State& state) { playScoredHands(state, true); }
BENCHMARK(BM_scoredHand);

// The same with the clock-seeded source (the hands then differ from the seeded ones).
void BM_scoredHandClockRandom(benchmark::State& state) { playScoredHands(state, false); }
BENCHMARK(BM_scoredHandClockRandom);

}  // namespace

BENCHMARK_MAIN();
