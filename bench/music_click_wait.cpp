// How long a card click's sound effect waits while background music plays. The effect call takes
// SDL's audio lock, which SDL holds while it asks for the next piece of music; this measures the
// longest wait of clicks made every 20 ms for a few seconds, on SDL's dummy driver (which runs its
// audio thread in real time), against the same clicks without music in the same run:
//   BM_clickWait/noMusic     no music: the baseline
//   BM_clickWait/shipped     the game's own tunes (from the build's music folder), one after another
//   BM_clickWait/denseTune   a tune of a million system-exclusive messages at its first instant (just
//                            under the music size limit), started again whenever it ends, as the
//                            background list does
// The reported time of each run is its longest wait (manual time); the counters give the mean wait
// and the number of clicks. Run: build/bench/bench_music_click_wait
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/qt/audio.h"
#include "tests/platform/wav_maker.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kClickEvery = std::chrono::milliseconds(20);
constexpr auto kListenFor = std::chrono::seconds(6);

std::string bigEndian32(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xFF),
            static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)};
}

// A one-track tune of one note and `count` General MIDI "system on" messages, all at its first
// instant.
std::string denseTune(int count) {
    std::string track = std::string("\x00\x90\x3C\x64", 4);
    track.reserve(static_cast<std::size_t>(count) * 8 + 16);
    for (int i = 0; i < count; ++i) track += std::string("\x00\xF0\x05\x7E\x7F\x09\x01\xF7", 8);
    track += std::string("\x60\x80\x3C\x40\x00\xFF\x2F\x00", 8);
    return std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14) + "MTrk" +
           bigEndian32(static_cast<std::uint32_t>(track.size())) + track;
}

fs::path benchDir() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("lanvorn_bench_music_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string clickFile() {
    const fs::path path = benchDir() / "click.wav";
    if (!fs::exists(path))
        platform::writeFileAtomically(
            path.string(), platform_test::pcmWavOf(
                               22050, 1, 16, platform_test::squareWave(16, 22050 / 20, 25, 0x2000, 0xE000)));
    return path.string();
}

enum class Music { none, shipped, dense };

std::vector<std::string> tunes(Music music) {
    std::vector<std::string> list;
    if (music == Music::dense) {
        const fs::path path = benchDir() / "dense.mid";
        if (!fs::exists(path)) platform::writeFileAtomically(path.string(), denseTune(1000000 - 2));
        list.push_back(path.string());
    } else if (music == Music::shipped) {
        for (const auto& entry : fs::directory_iterator(fs::path(LANVORN_GAME_DIR) / "music"))
            if (entry.path().extension() == ".mid") list.push_back(entry.path().string());
        std::sort(list.begin(), list.end());
    }
    return list;
}

void BM_clickWait(benchmark::State& state, Music music) {
    const std::string click = clickFile();
    const std::vector<std::string> list = tunes(music);
    if (music != Music::none && list.empty()) {
        state.SkipWithError("no tunes");
        return;
    }
    for (auto _ : state) {
        platform::SdlAudio audio;
        if (!audio.ready()) {
            state.SkipWithError("no audio device");
            return;
        }
        std::size_t next = 0;
        if (!list.empty()) audio.playMusic(list[next++ % list.size()]);
        std::vector<double> waits;
        const auto end = Clock::now() + kListenFor;
        while (Clock::now() < end) {
            std::this_thread::sleep_for(kClickEvery);
            // The list goes on when a tune has ended, as the table's background music does.
            if (!list.empty() && !audio.musicPlaying()) audio.playMusic(list[next++ % list.size()]);
            const auto before = Clock::now();
            audio.playEffect(click);
            waits.push_back(std::chrono::duration<double>(Clock::now() - before).count());
        }
        audio.stopMusic();
        const double longest = *std::max_element(waits.begin(), waits.end());
        double sum = 0;
        for (const double w : waits) sum += w;
        state.SetIterationTime(longest);
        state.counters["meanWaitMs"] = sum / static_cast<double>(waits.size()) * 1000;
        state.counters["clicks"] = static_cast<double>(waits.size());
        state.counters["tunesStarted"] = static_cast<double>(next);
    }
}
BENCHMARK_CAPTURE(BM_clickWait, noMusic, Music::none)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_clickWait, shipped, Music::shipped)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_clickWait, denseTune, Music::dense)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(benchDir());
    return 0;
}
