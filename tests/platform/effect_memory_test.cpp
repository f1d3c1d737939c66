// What a sound effect holds in memory once it plays: the converted samples and no more, whatever
// the file's header claims, and no more effects than the cache's bound, also while changed files
// are played over and over. On SDL's dummy driver, with files written here.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/files.h"
#include "platform/qt/audio.h"
#include "platform/wav_maker.h"

namespace {

namespace fs = std::filesystem;
using platform_test::pcmWavOf;
using platform_test::putLe;
using platform_test::squareWave;

// The address space of this process now ("VmSize") or at its largest so far ("VmPeak"), in bytes.
std::uint64_t addressSpace(const std::string& which = "VmSize") {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == which + ":") {
            std::uint64_t kb = 0;
            status >> kb;
            return kb * 1024;
        }
    return 0;
}

// The bytes the allocator set aside for a chunk's samples.
std::size_t heldFor(const Mix_Chunk* chunk) { return malloc_usable_size(chunk->abuf); }

// The chunks playing now, each once, and the bytes held for them.
std::size_t heldByPlayingChunks() {
    std::set<const Mix_Chunk*> playing;
    for (int channel = 0; channel < platform::SdlAudio::kEffectChannels; ++channel)
        if (Mix_Playing(channel)) playing.insert(Mix_GetChunk(channel));
    std::size_t held = 0;
    for (const Mix_Chunk* chunk : playing) held += heldFor(chunk);
    return held;
}

// `frames` of a square wave, `channels` interleaved, `bits` 8 or 16.
std::string tone(std::uint16_t channels, std::uint16_t bits, std::uint32_t frames,
                 std::uint32_t halfPeriod = 20) {
    const std::uint32_t high = bits == 8 ? 0xC0 : 0x3000, low = bits == 8 ? 0x40 : 0xD000;
    return squareWave(bits, frames * channels, halfPeriod * channels, high, low);
}

// The same file with the data chunk's length (at byte 40 of the canonical header) set to `claim`.
std::string claiming(std::string wav, std::uint32_t claim) {
    std::string length;
    putLe(length, claim, 4);
    return wav.replace(40, 4, length);
}

class EffectMemoryTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lanvorn_effect_memory_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(platform::writeFileAtomically(path, bytes));
        return path;
    }

    fs::path dir_;
};

// A data chunk claiming far more than the file holds (a damaged file, or a streaming writer that
// never filled in the length) plays what the file holds, and only that is set aside: SDL used to
// reserve the whole claim, 4 GB, and the mixer kept it with the samples. A file cut short by a
// few bytes still plays what it holds.
TEST_F(EffectMemoryTest, AHeaderClaimingMoreDataThanTheFileHoldsReservesOnlyWhatItHolds) {
    const std::uint32_t frames = 44100 * 3;
    const std::string stereo = pcmWavOf(44100, 2, 16, tone(2, 16, frames));
    const std::string mono = pcmWavOf(22050, 1, 16, tone(1, 16, frames / 2));
    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t alen;  // at 44.1 kHz 16-bit stereo
    };
    const Case cases[] = {
        {"claiming 0xFFFFFFF0", claiming(stereo, 0xFFFFFFF0u), frames * 4},
        {"claiming 0xFFFFFFF0 again", claiming(stereo, 0xFFFFFFF0u), frames * 4},
        {"a streaming writer's 0xFFFFFFFF", claiming(stereo, 0xFFFFFFFFu), frames * 4},
        {"cut short by a frame and a half", stereo.substr(0, stereo.size() - 6), (frames - 2) * 4},
        {"claiming 0xFFFFFFF0, converted", claiming(mono, 0xFFFFFFF0u), frames * 4},
    };
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.ready());
    const std::uint64_t before = addressSpace(), peakBefore = addressSpace("VmPeak");
    int channel = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(audio.playEffect(write(std::string(c.name) + ".wav", c.bytes)));
        ASSERT_TRUE(Mix_Playing(channel));
        const Mix_Chunk* chunk = Mix_GetChunk(channel++);
        EXPECT_NEAR(double(chunk->alen), double(c.alen), 64.0);
        EXPECT_LT(heldFor(chunk), chunk->alen + (64u << 10));
    }
    // Two hundred megabytes leave room for what the allocator reserves for a thread or two. Not
    // even for a moment: where memory is not overcommitted, such a claim fails or takes it all.
    EXPECT_LT(addressSpace() - before, std::uint64_t{200} << 20);
    EXPECT_LT(addressSpace("VmPeak") - peakBefore, std::uint64_t{200} << 20);
}

// A converted effect holds its samples only, not the converter's working room (the mixer's own
// loader kept a buffer up to ten times longer), and they are the samples the mixer's own
// conversion makes: effects sound as they always did.
TEST_F(EffectMemoryTest, AConvertedEffectHoldsItsSamplesOnlyAndSoundsAsTheMixersOwn) {
    struct Case {
        const char* name;
        std::uint32_t rate;
        std::uint16_t channels, bits;
    };
    const Case cases[] = {
        {"8-bit mono 192 kHz", 192000, 1, 8},   {"8-bit mono 11 kHz", 11025, 1, 8},
        {"16-bit mono 22 kHz", 22050, 1, 16},   {"8-bit stereo 22 kHz", 22050, 2, 8},
        {"16-bit stereo 48 kHz", 48000, 2, 16}, {"16-bit stereo 44.1 kHz (as the mixer)", 44100, 2, 16},
    };
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio.stopEffects();
        const std::string bytes = pcmWavOf(c.rate, c.channels, c.bits, tone(c.channels, c.bits, c.rate * 2));
        ASSERT_TRUE(audio.playEffect(write(std::string(c.name) + ".wav", bytes)));
        const Mix_Chunk* chunk = Mix_GetChunk(0);
        ASSERT_NE(chunk, nullptr);
        EXPECT_LT(heldFor(chunk), chunk->alen + (64u << 10));
        Mix_Chunk* mixers =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        ASSERT_NE(mixers, nullptr);
        ASSERT_EQ(chunk->alen, mixers->alen);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(chunk->abuf), chunk->alen),
                  std::string(reinterpret_cast<const char*>(mixers->abuf), mixers->alen));
        Mix_FreeChunk(mixers);
    }
}

// Effect files changed while the game runs are converted again at each play, and each version
// plays to its end on its channel; those versions count against the cache's bound until they
// end, so the bound holds for what is in memory. A click that finds no room is skipped, as when
// every channel is busy. A file written anew with the same bytes is not converted again.
TEST_F(EffectMemoryTest, ChangedEffectsStillPlayingStayWithinTheBound) {
    // Ten seconds at the mixer's own rate: 1.76 MB each, nine fill the bound.
    const std::uint32_t frames = 44100 * 10;
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.ready());
    const std::string paths[] = {(dir_ / "danjipai.wav").string(), (dir_ / "tuipai.wav").string()};
    int played = 0;
    for (int click = 0; click < 16; ++click) {
        const std::string& path = paths[click % 2];
        // Another tone each time: a new version of the file.
        ASSERT_TRUE(
            platform::writeFileAtomically(path, pcmWavOf(44100, 2, 16, tone(2, 16, frames, 10 + click))));
        if (audio.playEffect(path)) ++played;
        EXPECT_LE(heldByPlayingChunks(), platform::EffectCache::kMaxBytes) << click;
    }
    EXPECT_GE(played, 8);
    EXPECT_EQ(audio.effectsConverted(), static_cast<unsigned>(played));

    // The same bytes written anew: the kept effect plays, also while the old one still plays.
    audio.stopEffects();
    const std::string same = pcmWavOf(22050, 1, 16, tone(1, 16, 22050 * 2));
    const std::string path = write("cupai.wav", same);
    ASSERT_TRUE(audio.playEffect(path));
    const unsigned converted = audio.effectsConverted();
    ASSERT_TRUE(platform::writeFileAtomically(path, same));
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
    ASSERT_TRUE(audio.playEffect(path));
    EXPECT_EQ(audio.effectsConverted(), converted);
    EXPECT_EQ(Mix_GetChunk(1), Mix_GetChunk(0));
}

// The cache's own account: effects it let go count until their channels let them go too; room
// is made by letting go of effects that nothing plays, least recently played first.
TEST(EffectCache, CountsEffectsLetGoUntilTheyEnd) {
    using platform::EffectCache;
    const auto chunk = [] { return std::make_shared<Mix_Chunk>(); };
    const platform::FileStamp stamp{1, 2, 3, 4, 5}, rewritten{1, 2, 3, 9, 9};
    constexpr std::size_t kSix = 6u << 20;
    EffectCache cache;
    std::shared_ptr<Mix_Chunk> playing = chunk();
    cache.keep("a", stamp, playing, kSix, 11);
    cache.keep("b", stamp, chunk(), kSix, 12);
    // A new version of "a" while the old one plays: both are in memory.
    cache.forget("a");
    EXPECT_EQ(cache.bytes(), kSix);
    EXPECT_EQ(cache.heldBytes(), 2 * kSix);
    // Room for six more: "b" plays nowhere and goes; nothing more can go while "a" plays.
    EXPECT_TRUE(cache.makeRoom(kSix));
    EXPECT_FALSE(cache.find("b", stamp));
    EXPECT_EQ(cache.heldBytes(), kSix);
    cache.keep("a", rewritten, chunk(), kSix, 13);
    EXPECT_TRUE(cache.makeRoom(kSix));  // the kept "a" plays nowhere, so it may go
    EXPECT_FALSE(cache.find("a", rewritten));
    std::shared_ptr<Mix_Chunk> alsoPlaying = chunk();
    cache.keep("d", stamp, alsoPlaying, kSix, 14);
    EXPECT_FALSE(cache.makeRoom(kSix));  // all that is held plays
    EXPECT_TRUE(cache.find("d", stamp));
    // Once they end, their bytes are free again.
    playing.reset();
    alsoPlaying.reset();
    cache.releaseEnded();
    EXPECT_EQ(cache.heldBytes(), kSix);  // "d" is still kept
    EXPECT_TRUE(cache.makeRoom(EffectCache::kMaxBytes));
    EXPECT_EQ(cache.heldBytes(), 0u);
    EXPECT_FALSE(cache.makeRoom(EffectCache::kMaxBytes + 1));
    // The same bytes under a new stamp are the effect kept; other bytes, or bytes never read, not.
    cache.keep("c", stamp, chunk(), 1000, 21);
    cache.keep("unread", stamp, nullptr, 0);
    EXPECT_FALSE(cache.findSame("c", rewritten, 22));
    EXPECT_FALSE(cache.findSame("unread", rewritten, 0));
    ASSERT_TRUE(cache.findSame("c", rewritten, 21));
    EXPECT_TRUE(cache.find("c", rewritten));
    EXPECT_FALSE(cache.find("c", stamp));
}

}  // namespace
