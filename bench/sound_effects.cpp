// A card click's sound effect: the play call the table makes on every click, for comparing two
// builds (bench/compare_builds.sh for the time, bench/sound_effects_memory.sh for the peak memory
// of each benchmark run alone), on SDL's dummy audio driver:
//   BM_cardClick/ordinary    an effect like the game's own click (50 ms, 22050 Hz, 16-bit mono)
//   BM_cardClick/long8kHz    a 5 MB 8-bit mono 8 kHz WAV in its place (ten minutes long)
//   BM_cardClick/oneHertz    a 100 KB WAV whose header declares 1 Hz
//   BM_fourClicks/...        four clicks in a row on the same file, sounding together
//   BM_changedFileClick/...  a click after the file was changed (a new time stamp): what the
//                            first click on an effect costs, read and priced (or converted) anew
// Run: SDL_AUDIODRIVER=dummy build/bench/bench_sound_effects
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/qt/audio.h"
#include "tests/platform/wav_maker.h"

namespace {

namespace fs = std::filesystem;

// A mono PCM WAV of `frames` samples: a square wave.
std::string pcmWav(std::uint32_t rate, std::uint16_t bits, std::uint32_t frames) {
    return platform_test::pcmWavOf(rate, 1, bits,
                                   platform_test::squareWave(bits, frames, 20, 0x3000, 0xD000));
}

enum class Effect { ordinary, long8kHz, oneHertz };

// The effect's file in a folder of this process, written once.
std::string effectFile(Effect effect) {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("lanvorn_bench_sounds_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    const char* names[] = {"ordinary.wav", "long8kHz.wav", "oneHertz.wav"};
    const fs::path path = dir / names[static_cast<int>(effect)];
    if (!fs::exists(path)) {
        const std::string bytes = effect == Effect::ordinary   ? pcmWav(22050, 16, 22050 / 20)
                                  : effect == Effect::long8kHz ? pcmWav(8000, 8, 5000000)
                                                               : pcmWav(1, 8, 100000);
        platform::writeFileAtomically(path.string(), bytes);
    }
    return path.string();
}

struct Device {
    platform::SdlAudio audio;
    Device() {
        if (!audio.ready()) std::abort();  // SDL's dummy driver opens anywhere
    }
    ~Device() { fs::remove_all(fs::path(effectFile(Effect::ordinary)).parent_path()); }
};

Device& device() {
    static Device d;
    return d;
}

void BM_cardClick(benchmark::State& state, Effect effect) {
    const std::string path = effectFile(effect);
    platform::SdlAudio& audio = device().audio;
    for (auto _ : state) {
        benchmark::DoNotOptimize(audio.playEffect(path));
        state.PauseTiming();
        audio.stopEffects();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_cardClick, ordinary, Effect::ordinary)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_cardClick, long8kHz, Effect::long8kHz)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_cardClick, oneHertz, Effect::oneHertz)->Unit(benchmark::kMicrosecond);

void BM_fourClicks(benchmark::State& state, Effect effect) {
    const std::string path = effectFile(effect);
    platform::SdlAudio& audio = device().audio;
    for (auto _ : state) {
        for (int click = 0; click < 4; ++click) benchmark::DoNotOptimize(audio.playEffect(path));
        state.PauseTiming();
        audio.stopEffects();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_fourClicks, ordinary, Effect::ordinary)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_fourClicks, long8kHz, Effect::long8kHz)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_fourClicks, oneHertz, Effect::oneHertz)->Unit(benchmark::kMicrosecond);

void BM_changedFileClick(benchmark::State& state, Effect effect) {
    const std::string path = effectFile(effect);
    platform::SdlAudio& audio = device().audio;
    auto stamp = fs::last_write_time(path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(audio.playEffect(path));
        state.PauseTiming();
        audio.stopEffects();
        stamp += std::chrono::seconds(1);
        fs::last_write_time(path, stamp);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_changedFileClick, ordinary, Effect::ordinary)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_changedFileClick, long8kHz, Effect::long8kHz)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_changedFileClick, oneHertz, Effect::oneHertz)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
