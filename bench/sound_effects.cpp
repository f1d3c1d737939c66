// A card click's sound effect: the play call the table makes on every click, for comparing two
// builds (bench/compare_builds.sh for the time, bench/sound_effects_memory.sh for the peak memory
// of each benchmark run alone), on SDL's dummy audio driver:
//   BM_cardClick/ordinary    an effect like the game's own click (50 ms, 22050 Hz, 16-bit mono)
//   BM_cardClick/long8kHz    a 5 MB 8-bit mono 8 kHz WAV in its place (ten minutes long)
//   BM_cardClick/oneHertz    a 100 KB WAV whose header declares 1 Hz
//   BM_fourClicks/...        four clicks in a row on the same file, sounding together
//   BM_changedFileClick/...  a click after the file was changed (a new time stamp): what the
//                            first click on an effect costs, read and priced (or converted) anew
//   BM_cardClick/highRate8bit  a 1.9 MB 8-bit mono 192 kHz WAV (ten seconds): converting it
//                            takes working room several times the converted samples; the
//                            counter rssMB is what stays resident after the clicks
//   BM_rewrittenClicks       sixteen clicks on two such effects, each file written anew with
//                            another sound before every click: every click converts, and every
//                            version plays on while the next is converted
//   BM_overclaimingClicks    five clicks on five 17,684-byte WAVs (44.1 kHz 16-bit stereo, no
//                            conversion) whose data chunks claim 0xFFFFFFF0 bytes; its counters
//                            are the address space at the end and at its peak (vmSizeMB, vmPeakMB)
// Run: SDL_AUDIODRIVER=dummy build/bench/bench_sound_effects
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Ten seconds of 8-bit mono at 192 kHz, a square wave of the given half period.
std::string highRateWav(std::uint32_t halfPeriod) {
    return platform_test::pcmWavOf(192000, 1, 8,
                                   platform_test::squareWave(8, 192000 * 10, halfPeriod, 0xC0, 0x40));
}

// A tenth of a second of 44.1 kHz 16-bit stereo (17,684 bytes) whose data chunk claims 0xFFFFFFF0.
std::string overclaimingWav() {
    std::string wav =
        platform_test::pcmWavOf(44100, 2, 16, platform_test::squareWave(16, 4410 * 2, 40, 0x3000, 0xD000));
    std::string claim;
    platform_test::putLe(claim, 0xFFFFFFF0u, 4);
    return wav.replace(40, 4, claim);
}

const fs::path& benchDir() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("lanvorn_bench_sounds_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

enum class Effect { ordinary, long8kHz, oneHertz, highRate8bit };

// The effect's file in a folder of this process, written once.
std::string effectFile(Effect effect) {
    const char* names[] = {"ordinary.wav", "long8kHz.wav", "oneHertz.wav", "highRate8bit.wav"};
    const fs::path path = benchDir() / names[static_cast<int>(effect)];
    if (!fs::exists(path)) {
        const std::string bytes = effect == Effect::ordinary   ? pcmWav(22050, 16, 22050 / 20)
                                  : effect == Effect::long8kHz ? pcmWav(8000, 8, 5000000)
                                  : effect == Effect::oneHertz ? pcmWav(1, 8, 100000)
                                                               : highRateWav(20);
        platform::writeFileAtomically(path.string(), bytes);
    }
    return path.string();
}

// A line of /proc/self/status ("VmSize", "VmPeak") in MB.
double statusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key + ":") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
    return 0;
}

struct Device {
    platform::SdlAudio audio;
    Device() {
        if (!audio.ready()) std::abort();  // SDL's dummy driver opens anywhere
    }
    ~Device() { fs::remove_all(benchDir()); }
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
    // What stays resident once the click is over: the effect kept for the next one.
    state.counters["rssMB"] = statusMb("VmRSS");
}
BENCHMARK_CAPTURE(BM_cardClick, ordinary, Effect::ordinary)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_cardClick, long8kHz, Effect::long8kHz)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_cardClick, oneHertz, Effect::oneHertz)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_cardClick, highRate8bit, Effect::highRate8bit)->Unit(benchmark::kMicrosecond);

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

void BM_rewrittenClicks(benchmark::State& state) {
    platform::SdlAudio& audio = device().audio;
    const std::string paths[] = {(benchDir() / "danjipai.wav").string(),
                                 (benchDir() / "tuipai.wav").string()};
    std::uint32_t version = 0;
    for (auto _ : state) {
        for (int click = 0; click < 16; ++click) {
            state.PauseTiming();
            platform::writeFileAtomically(paths[click % 2], highRateWav(10 + version++ % 64));
            state.ResumeTiming();
            benchmark::DoNotOptimize(audio.playEffect(paths[click % 2]));
        }
        state.PauseTiming();
        audio.stopEffects();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_rewrittenClicks)->Unit(benchmark::kMillisecond);

void BM_overclaimingClicks(benchmark::State& state) {
    platform::SdlAudio& audio = device().audio;
    const char* names[] = {"danjipai.wav", "cupai.wav", "dfdapai.wav", "dfpaibeida.wav", "tuipai.wav"};
    std::vector<std::string> paths;
    for (const char* name : names) {
        paths.push_back((benchDir() / ("overclaiming_" + std::string(name))).string());
        platform::writeFileAtomically(paths.back(), overclaimingWav());
    }
    for (auto _ : state) {
        for (const std::string& path : paths) benchmark::DoNotOptimize(audio.playEffect(path));
        state.PauseTiming();
        audio.stopEffects();
        state.ResumeTiming();
    }
    state.counters["vmSizeMB"] = statusMb("VmSize");
    state.counters["vmPeakMB"] = statusMb("VmPeak");
}
BENCHMARK(BM_overclaimingClicks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
