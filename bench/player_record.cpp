// The player record's costs, each beside a baseline measured in the same run:
// - a login with a password at the interactive Argon2id limits (read, open, parse, verify)
//   against the same login of a player without password;
// - the rewrite after a scored hand (build, seal, atomic write) against an atomic write of the
//   same plain text unsealed.
// Run: build/bench/bench_player_record (compare the times of each pair).
#include "players/player_record.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "state/global_state.h"

namespace {

struct Folder {
    Folder() {
        char pattern[] = "/tmp/lanvorn-bench-XXXXXX";
        path = ::mkdtemp(pattern);
        auto& g = lanvorn::globals();
        g.imageDir = path;
        players::setRecordPassphrase("benchphrase");
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

Folder& folder() {
    static Folder f;
    return f;
}

void writePlayer(const std::string& name, const std::string& password) {
    auto& g = lanvorn::globals();
    folder();
    players::setHashLimits(players::interactiveHashLimits());
    g.playerName = name;
    g.playerPassword = players::hashPassword(password).value();
    g.recordPath = players::recordPathFor(name);
    g.seatPoints[1] = 868;
    g.seatPoints[2] = 898;
    g.seatPoints[3] = 898;
    players::writePlayerRecord();
}

// What the login does with a record: read it, open it, and match the name and the password.
bool logIn(const std::string& name, const std::string& typed) {
    auto& g = lanvorn::globals();
    g.recordPath = players::recordPathFor(name);
    players::loadPlayerRecord();
    return name == g.recordName && players::passwordMatches(g.recordPassword, typed);
}

void LoginWithoutPassword(benchmark::State& state) {
    writePlayer("甲", "");
    for (auto _ : state) benchmark::DoNotOptimize(logIn("甲", ""));
}
BENCHMARK(LoginWithoutPassword)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoginWithPassword(benchmark::State& state) {
    writePlayer("乙", "secret42");
    for (auto _ : state) {
        if (!logIn("乙", "secret42")) state.SkipWithError("login refused");
    }
}
BENCHMARK(LoginWithPassword)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlainAtomicWrite(benchmark::State& state) {
    writePlayer("丙", "secret42");
    const auto& g = lanvorn::globals();
    const std::string text =
        players::buildRecordText({g.playerName, g.playerPassword, 868, 898, 898}).value();
    const std::string path = folder().path + "/plain";
    for (auto _ : state) benchmark::DoNotOptimize(platform::writeFileAtomically(path, text));
}
BENCHMARK(PlainAtomicWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void RecordRewriteAfterAHand(benchmark::State& state) {
    writePlayer("丙", "secret42");
    auto& g = lanvorn::globals();
    for (auto _ : state) {
        g.seatPoints[1] += 20;
        if (!players::writePlayerRecord()) state.SkipWithError("write failed");
    }
}
BENCHMARK(RecordRewriteAfterAHand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
