// Reading one key of game.ini: a file as the game writes it (the baseline) against damaged ones
// of the kind a player's folder may hold: an absurd 10 MiB line, and a huge sparse file. Report
// them as ratios to the baseline of the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/ini_file.h"

namespace {

namespace fs = std::filesystem;

std::string benchFile(const std::string& name) {
    static const fs::path dir =
        fs::temp_directory_path() / ("lanvorn_bench_ini_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return (dir / name).string();
}

const std::string kGameIni =
    "[backimage]\nbackimagefangan=1\nbackcolor=16711680\nzuobucolor=12607488\n\n\n[musicid]\n"
    "music1=/game/music/a.mid\nmusic2=/game/music/b.mid\n\n\n[backmusic]\nplay=1\nxiuxiplay=0\n\n\n"
    "[flash]\nflashfapai=0\n";

void readPlay(benchmark::State& state, const std::string& path) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::readIni(path, "backmusic", "play"));
}

void BM_ReadIni_GameIni(benchmark::State& state) {
    const std::string path = benchFile("game.ini");
    platform::writeFileAtomically(path, kGameIni);
    readPlay(state, path);
}
BENCHMARK(BM_ReadIni_GameIni);

void BM_ReadIni_TenMiBLine(benchmark::State& state) {
    const std::string path = benchFile("long_line.ini");
    platform::writeFileAtomically(path, kGameIni + "x=" + std::string(10u << 20, 'x') + "\n");
    readPlay(state, path);
}
BENCHMARK(BM_ReadIni_TenMiBLine);

void BM_ReadIni_HugeSparse(benchmark::State& state) {
    const std::string path = benchFile("sparse.ini");
    { std::ofstream out(path); }
    fs::resize_file(path, std::uintmax_t{1} << 30);
    readPlay(state, path);
}
BENCHMARK(BM_ReadIni_HugeSparse);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(fs::path(benchFile("x")).parent_path());
    return 0;
}
