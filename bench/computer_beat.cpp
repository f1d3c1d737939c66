// How long a computer seat takes to judge its hand (planLead) and to answer a set
// (playComputerBeat, thinking and card pauses at 0), on randomly dealt hands in mid-play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/pause.h"
#include "rules/headless_services.h"
#include "rules/rules.h"
#include "state/global_state.h"

namespace {

using lanvorn::CardKind;
using Cards = std::vector<CardKind>;

// One position: west to answer or to lead, some cards already beaten.
struct Position {
    Cards westHand;
    Cards westWon;
    Cards eastWon;
    Cards northWon;
    Cards beaten;
    Cards led;  // the set west answers, taken from east's hand
};

std::vector<Position> dealPositions(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Position> out;
    for (int d = 0; d < count; ++d) {
        Cards deck;
        for (int k = 0; k < lanvorn::kKindCount; ++k)
            for (int i = 0; i < 4; ++i) deck.push_back(static_cast<CardKind>(k));
        std::shuffle(deck.begin(), deck.end(), rng);
        Position p;
        Cards east, north;
        // Kinds 19 and 20 go straight to the won piles, as the hands are arranged.
        for (int i = 0; i < 84; ++i) {
            const CardKind k = deck[static_cast<std::size_t>(i)];
            const bool unnamed = k >= lanvorn::kNamedKindCount;
            if (i < 28)
                (unnamed ? p.eastWon : east).push_back(k);
            else if (i < 56)
                (unnamed ? p.northWon : north).push_back(k);
            else
                (unnamed ? p.westWon : p.westHand).push_back(k);
        }
        // A few tricks already gone: some of east's and north's cards lie in the beaten pile.
        const int gone = static_cast<int>(rng() % 13);
        for (int i = 0; i < gone && !north.empty(); ++i) {
            p.beaten.push_back(north.back());
            north.pop_back();
        }
        // The led set: one to three cards of a kind east holds, or a head with a partner.
        std::sort(east.begin(), east.end());
        const CardKind k = east[rng() % east.size()];
        const int held = static_cast<int>(std::count(east.begin(), east.end(), k));
        p.led.assign(
            static_cast<std::size_t>(1 + static_cast<int>(rng() % static_cast<unsigned>(std::min(held, 3)))),
            k);
        if ((k == 7 || k == 10 || k == 13) && rng() % 2 == 0) {
            for (CardKind partner : {static_cast<CardKind>(k + 1), static_cast<CardKind>(k + 2)}) {
                if (std::count(east.begin(), east.end(), partner) > 0) {
                    p.led.push_back(partner);
                    break;
                }
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

// Swaps a position's piles in and out of the global state in O(1).
void swapPiles(Position& p) {
    auto& g = lanvorn::globals();
    g.westWonKinds().swap(p.westWon);
    g.eastWonKinds().swap(p.eastWon);
    g.northWonKinds().swap(p.northWon);
    g.beatenKinds().swap(p.beaten);
}

struct Quiet {
    Quiet() : previous(platform::setPauseHandler([](int) {})), installed(services) {
        lanvorn::resetGlobals();
        auto& g = lanvorn::globals();
        g.wonCardsToWin = 16;
        g.thinkDelay = 0;
        g.cardMoveDelay = 0;
    }
    ~Quiet() { platform::setPauseHandler(std::move(previous)); }
    platform::PauseHandler previous;
    rules::HeadlessServices services;
    rules::ScopedServices installed;
};

void BM_planLead(benchmark::State& state) {
    Quiet quiet;
    auto positions = dealPositions(256, 20261214);
    auto& g = lanvorn::globals();
    std::size_t i = 0;
    for (auto _ : state) {
        Position& p = positions[i++ % positions.size()];
        swapPiles(p);
        benchmark::DoNotOptimize(rules::planLead(p.westHand, g.westPlanMarks, 3));
        swapPiles(p);
    }
}
BENCHMARK(BM_planLead);

// Puts west's hand and the led set back as the position holds them.
void restoreBeatPosition(const Position& p, Quiet& quiet) {
    auto& g = lanvorn::globals();
    g.westHandKinds() = p.westHand;
    g.westHandUnits().assign(p.westHand.size(), nullptr);
    g.eastTableKinds() = p.led;
    g.eastTableUnits().assign(p.led.size(), nullptr);
    g.westTableKinds().clear();
    g.westTableUnits().clear();
    quiet.services.calls.clear();
}

// The cost of putting a position back between beats, to subtract from the beat below.
void BM_restorePositionOnly(benchmark::State& state) {
    Quiet quiet;
    auto positions = dealPositions(256, 20261214);
    auto& g = lanvorn::globals();
    std::size_t i = 0;
    for (auto _ : state) {
        Position& p = positions[i++ % positions.size()];
        swapPiles(p);
        restoreBeatPosition(p, quiet);
        benchmark::DoNotOptimize(g.westHandKinds().data());
        swapPiles(p);
    }
}
BENCHMARK(BM_restorePositionOnly);

void BM_playComputerBeat(benchmark::State& state) {
    Quiet quiet;
    auto positions = dealPositions(256, 20261214);
    auto& g = lanvorn::globals();
    std::size_t i = 0;
    std::int64_t answered = 0;
    for (auto _ : state) {
        Position& p = positions[i++ % positions.size()];
        swapPiles(p);
        restoreBeatPosition(p, quiet);
        answered += rules::playComputerBeat(g.westHandKinds(), g.westPlanMarks, g.eastTableKinds(), 3);
        swapPiles(p);
    }
    state.counters["answered"] =
        benchmark::Counter(static_cast<double>(answered) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_playComputerBeat);

}  // namespace

BENCHMARK_MAIN();
