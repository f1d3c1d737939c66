// Background music packed with messages: the synthesiser works through them on its own thread,
// and neither the table's sound effects nor the music's stop wait for it. On SDL's dummy driver,
// which runs its audio thread in real time.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/qt/audio.h"
#include "platform/wav_maker.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string bigEndian32(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xFF),
            static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)};
}

// One note and `count` General MIDI "system on" messages, all at the tune's first instant. Each
// message resets the synthesiser: playing them through takes seconds.
std::string packedTune(int count) {
    std::string track = std::string("\x00\x90\x3C\x64", 4);
    for (int i = 0; i < count; ++i) track += std::string("\x00\xF0\x05\x7E\x7F\x09\x01\xF7", 8);
    track += std::string("\x60\x80\x3C\x40\x00\xFF\x2F\x00", 8);
    return std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14) + "MTrk" +
           bigEndian32(static_cast<std::uint32_t>(track.size())) + track;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Such a tune once held SDL's audio lock while the synthesiser played the messages through, and
// with it every card click's effect and the music's stop: seconds of a frozen table.
TEST(DenseMusic, EffectsAndTheStopDoNotWaitForTheSynthesiser) {
    if (!platform::fileExists(platform::SdlAudio::kSoundFont))
        GTEST_SKIP() << "timgm6mb-soundfont not installed";
    const fs::path dir =
        fs::temp_directory_path() / ("lanvorn_dense_music_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string tune = (dir / "packed.mid").string();
    const std::string click = (dir / "click.wav").string();
    ASSERT_TRUE(platform::writeFileAtomically(tune, packedTune(400000)));
    ASSERT_TRUE(platform::writeFileAtomically(
        click, platform_test::pcmWavOf(22050, 1, 16,
                                       platform_test::squareWave(16, 22050 / 20, 25, 0x2000, 0xE000))));
    {
        platform::SdlAudio audio;
        ASSERT_TRUE(audio.ready());
        ASSERT_TRUE(audio.playMusic(tune));
        // The synthesiser feeds the music stream: SDL asks it for music from now on.
        ASSERT_TRUE(QTest::qWaitFor([] { return Mix_GetMusicHookData() != nullptr; }, 20000));
        EXPECT_TRUE(audio.ownSynthesiser());
        double longest = 0;
        const auto start = Clock::now();
        while (secondsSince(start) < 2) {
            QTest::qWait(20);
            const auto before = Clock::now();
            EXPECT_TRUE(audio.playEffect(click));
            longest = std::max(longest, secondsSince(before));
        }
        const auto before = Clock::now();
        audio.stopMusic();
        const double stopping = secondsSince(before);
        EXPECT_FALSE(audio.musicPlaying());
        // Without music an effect starts in well under a millisecond.
        EXPECT_LT(longest, 0.5);
        EXPECT_LT(stopping, 0.5);
    }
    fs::remove_all(dir);
}

}  // namespace
