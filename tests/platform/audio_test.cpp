// Sound effects and music: the SDL2_mixer service on SDL's dummy driver, with files written here,
// and the recording stand-in.
#include "platform/qt/audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "platform/files.h"
#include "platform/qt/midi_synth.h"
#include "platform/wav_maker.h"

namespace {

namespace fs = std::filesystem;
using platform_test::pcmWavOf;
using platform_test::squareWave;

// A short 16-bit mono PCM WAV: a 440 Hz square wave.
std::string tinyWav(int milliseconds) {
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    return pcmWavOf(rate, 1, 16, squareWave(16, samples, 25, 0x2000, 0xE000));
}

// A PCM WAV of `frames` sample frames, every byte of its samples `fill`.
std::string pcmWav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint64_t frames,
                   char fill = 0) {
    return pcmWavOf(rate, channels, bits,
                    std::string(static_cast<std::size_t>(frames * channels * bits / 8), fill));
}

// A one-note MIDI file, a tenth of a second long (or three seconds).
std::string tinyMidi(bool long_ = false) {
    const std::string off = long_ ? std::string("\x96\x40", 2) : std::string("\x60", 1);  // 30 quarters or 1
    const std::string track = std::string("\x00\xFF\x51\x03\x01\x86\xA0", 7)  // 100000 us per quarter
                              + std::string("\x00\xC0\x00", 3)                // piano
                              + std::string("\x00\x90\x3C\x64", 4)            // note on
                              + off + std::string("\x80\x3C\x40", 3)          // note off
                              + std::string("\x00\xFF\x2F\x00", 4);           // end of track
    std::string midi = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14) + "MTrk";
    const auto n = static_cast<std::uint32_t>(track.size());
    midi += static_cast<char>(n >> 24);
    midi += static_cast<char>((n >> 16) & 0xFF);
    midi += static_cast<char>((n >> 8) & 0xFF);
    midi += static_cast<char>(n & 0xFF);
    return midi + track;
}

class SdlAudioTest : public testing::Test {
  protected:
    void SetUp() override {
        // One folder per test process: ctest runs the tests side by side.
        dir_ = fs::temp_directory_path() / ("lanvorn_audio_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        wav_ = (dir_ / "danjipai.wav").string();
        midi_ = (dir_ / "tune.mid").string();
        garbage_ = (dir_ / "bad.wav").string();
        ASSERT_TRUE(platform::writeFileAtomically(wav_, tinyWav(50)));
        ASSERT_TRUE(platform::writeFileAtomically(midi_, tinyMidi()));
        ASSERT_TRUE(platform::writeFileAtomically(garbage_, "RIFF this is no sound"));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string wav_, midi_, garbage_;
};

TEST_F(SdlAudioTest, EffectsPlayAndOverlap) {
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.ready()) << "SDL's dummy audio driver should open";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(audio.playEffect(wav_)) << i;
    EXPECT_GE(Mix_Playing(-1), 2);  // side by side, not one after the other
    // Far more than there are channels: the extra ones are skipped, nothing breaks.
    for (int i = 0; i < 40; ++i) audio.playEffect(wav_);
}

TEST_F(SdlAudioTest, MusicIsRenderedWithTheTimGm6mbSoundFont) {
    if (!platform::fileExists(platform::SdlAudio::kSoundFont))
        GTEST_SKIP() << "timgm6mb-soundfont not installed";
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.ready());
    ASSERT_NE(Mix_GetSoundFonts(), nullptr);
    EXPECT_STREQ(Mix_GetSoundFonts(), platform::SdlAudio::kSoundFont);
}

TEST_F(SdlAudioTest, FilesThatCannotPlayAreRefusedQuietly) {
    platform::SdlAudio audio;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(audio.playEffect((dir_ / "missing.wav").string()));
    EXPECT_FALSE(audio.playEffect(garbage_));
    EXPECT_FALSE(audio.playEffect(""));
    EXPECT_FALSE(audio.playMusic((dir_ / "missing.mid").string()));
    EXPECT_FALSE(audio.playMusic(garbage_));
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Only regular files within the size limit reach the decoders: a link to /dev/zero in the music
// list once kept the GUI thread in the MIDI loader for good.
TEST_F(SdlAudioTest, SpecialAndHugeFilesAreNotPlayed) {
    const std::string zero = (dir_ / "zero.mid").string();
    const std::string pipe = (dir_ / "pipe.wav").string();
    const std::string folder = (dir_ / "folder.mid").string();
    const std::string huge = (dir_ / "huge.mid").string();
    fs::create_symlink("/dev/zero", zero);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(folder);
    ASSERT_TRUE(platform::writeFileAtomically(huge, tinyMidi()));
    fs::resize_file(huge, std::uintmax_t{1} << 30);
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.ready());
    for (const std::string& path : {zero, pipe, folder, huge}) {
        EXPECT_FALSE(audio.playMusic(path)) << path;
        EXPECT_FALSE(audio.playEffect(path)) << path;
    }
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_TRUE(audio.playEffect(wav_));  // a real file still plays
}

TEST_F(SdlAudioTest, MusicThatEndsIsReportedOnceOnTheGuiThread) {
    platform::SdlAudio audio;
    int finished = 0;
    bool onGuiThread = false;
    audio.setMusicFinishedHandler([&] {
        ++finished;
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    if (!audio.playMusic(midi_)) GTEST_SKIP() << "no MIDI support in this SDL_mixer";
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 10000));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(onGuiThread);
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_TRUE(audio.takeMusicFinished());
    EXPECT_FALSE(audio.takeMusicFinished());
}

TEST_F(SdlAudioTest, StoppedOrReplacedMusicIsNoFinish) {
    platform::SdlAudio audio;
    int finished = 0;
    audio.setMusicFinishedHandler([&] { ++finished; });
    if (!audio.playMusic(midi_)) GTEST_SKIP() << "no MIDI support in this SDL_mixer";
    ASSERT_TRUE(audio.playMusic(midi_));  // the first start is replaced
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    QTest::qWait(500);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(audio.takeMusicFinished());
}

TEST(SdlAudioWithoutDevice, StaysSilentAndSaysNothing) {
    const char* set = std::getenv("SDL_AUDIODRIVER");
    const std::string before = set ? set : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    {
        platform::SdlAudio audio;
        EXPECT_FALSE(audio.playEffect("/nonexistent/danjipai.wav"));
        EXPECT_FALSE(audio.playMusic("/nonexistent/tune.mid"));
        audio.stopMusic();
        EXPECT_FALSE(audio.musicPlaying());
        EXPECT_FALSE(audio.takeMusicFinished());
        EXPECT_FALSE(audio.ready());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    if (set)
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// A MIDI tune is started in the background, device and all: without a device it is accepted
// first and reported as failed afterwards, on the GUI thread; it never counts as finished, and
// the next start is refused at once.
TEST_F(SdlAudioTest, WithoutADeviceAnAcceptedTuneIsReportedAsFailed) {
    const char* set = std::getenv("SDL_AUDIODRIVER");
    const std::string before = set ? set : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        platform::SdlAudio audio;
        int finished = 0, failed = 0;
        bool onGuiThread = false;
        audio.setMusicFinishedHandler([&] { ++finished; });
        audio.setMusicFailedHandler([&] {
            ++failed;
            onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        EXPECT_TRUE(audio.playMusic(midi_));
        EXPECT_TRUE(QTest::qWaitFor([&] { return failed > 0; }, 10000));
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(onGuiThread);
        EXPECT_EQ(finished, 0);
        EXPECT_FALSE(audio.musicPlaying());
        EXPECT_FALSE(audio.takeMusicFinished());
        EXPECT_FALSE(audio.playMusic(midi_));
        EXPECT_FALSE(audio.ready());
    }
    if (set)
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// MIDI is rendered by our own synthesiser; where its library cannot be loaded, SDL2_mixer's own
// MIDI music plays the tune instead. Either way an ending is reported once, and a tune stopped
// while the device and the synthesiser were still loading never sounds.
class MidiPathTest : public SdlAudioTest, public testing::WithParamInterface<const char*> {};

TEST_P(MidiPathTest, ATuneStoppedWhileLoadingNeverSoundsAndTheNextPlaysToItsEnd) {
    const bool own = std::string(GetParam()) == "libfluidsynth.so.3";
    if (own && !platform::fileExists(platform::SdlAudio::kSoundFont))
        GTEST_SKIP() << "timgm6mb-soundfont not installed";
    const std::string longTune = (dir_ / "long.mid").string();
    ASSERT_TRUE(platform::writeFileAtomically(longTune, tinyMidi(true)));
    platform::SdlAudio audio(GetParam());
    int finished = 0, failed = 0;
    audio.setMusicFinishedHandler([&] { ++finished; });
    audio.setMusicFailedHandler([&] { ++failed; });
    ASSERT_TRUE(audio.playMusic(longTune));
    audio.stopMusic();  // the loader has at most begun to open the device
    EXPECT_FALSE(audio.musicPlaying());
    ASSERT_TRUE(audio.ready());  // waits until the loader has opened it
    QTest::qWait(300);
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    ASSERT_TRUE(audio.playMusic(midi_));
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 10000));
    QTest::qWait(200);  // a second report would come within a buffer or two
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_TRUE(audio.takeMusicFinished());
    EXPECT_EQ(audio.ownSynthesiser(), own);
}

INSTANTIATE_TEST_SUITE_P(Renderers, MidiPathTest,
                         testing::Values("libfluidsynth.so.3", "libno-such-synth.so.0"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("OwnSynthesiser")
                                                    : std::string("MixerWithoutIt");
                         });

// Damaged MIDI is refused at once, before any device or synthesiser is loaded for it.
TEST_F(SdlAudioTest, DamagedMidiIsRefusedAtOnce) {
    const std::string cut = (dir_ / "cut.mid").string();
    const std::string whole = tinyMidi();
    ASSERT_TRUE(platform::writeFileAtomically(cut, whole.substr(0, whole.size() - 6)));
    const std::string garbage = (dir_ / "garbage.mid").string();
    ASSERT_TRUE(platform::writeFileAtomically(garbage, "MThd\x00\x00\x00\x06 and then words"));
    platform::SdlAudio audio;
    int failed = 0;
    audio.setMusicFailedHandler([&] { ++failed; });
    EXPECT_FALSE(audio.playMusic(cut));
    EXPECT_FALSE(audio.playMusic(garbage));
    EXPECT_FALSE(audio.musicPlaying());
    QTest::qWait(100);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(audio.playMusic(midi_));  // a sound file still plays
}

// Music that is a sound file (no MIDI) also waits for the loader when the device is not open yet,
// and its end is reported once, as for MIDI.
TEST_F(SdlAudioTest, SoundFileMusicStartsInTheBackgroundToo) {
    platform::SdlAudio audio;
    int finished = 0;
    audio.setMusicFinishedHandler([&] { ++finished; });
    ASSERT_TRUE(audio.playMusic(wav_));
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(audio.ownSynthesiser());  // no MIDI asked for it
}

// The first effect opens the device in the background: the GUI thread does not wait for it, and
// the effect sounds once the device is there.
TEST_F(SdlAudioTest, TheFirstEffectSoundsOnceTheDeviceIsOpen) {
    const std::string longer = (dir_ / "longer.wav").string();
    ASSERT_TRUE(platform::writeFileAtomically(longer, tinyWav(3000)));
    platform::SdlAudio audio;
    EXPECT_TRUE(audio.playEffect(longer));
    ASSERT_TRUE(audio.ready());  // waits until the loader has opened it
    EXPECT_TRUE(QTest::qWaitFor([] { return Mix_Playing(-1) == 1; }, 5000));
    audio.stopEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// A loader thread that cannot start (too little memory, too many threads) means silence, as any
// other sound that cannot play; once threads start again, so does the music.
TEST_F(SdlAudioTest, ALoaderThatCannotStartMeansSilence) {
    int refusals = 1;
    platform::SdlAudio::LoaderSeams seams;
    seams.startThread = [&](std::function<void()> body) {
        if (refusals-- > 0) throw std::system_error(EAGAIN, std::generic_category(), "no thread");
        return std::thread(std::move(body));
    };
    {
        platform::SdlAudio audio("libfluidsynth.so.3", seams);
        int finished = 0;
        audio.setMusicFinishedHandler([&] { ++finished; });
        EXPECT_FALSE(audio.playMusic(midi_));
        EXPECT_FALSE(audio.musicPlaying());
        ASSERT_TRUE(audio.playMusic(midi_));
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 10000));
    }
    refusals = 1000;
    platform::SdlAudio never("libfluidsynth.so.3", seams);
    EXPECT_FALSE(never.playEffect(wav_));
    EXPECT_FALSE(never.playMusic(midi_));
    EXPECT_FALSE(never.musicPlaying());
}

// Running out of memory on the loader thread (a SoundFont too large for what is left) is a tune
// that cannot play: reported as failed, and the loader serves the next tune.
TEST_F(SdlAudioTest, OutOfMemoryWhileLoadingIsATuneThatCannotPlay) {
    int throws = 1;
    platform::SdlAudio::LoaderSeams seams;
    seams.makeSynth = [&](int rate, int channels, bool s16) -> std::unique_ptr<platform::MidiSynth> {
        if (throws-- > 0) throw std::bad_alloc();
        return platform::MidiSynth::create("libfluidsynth.so.3", platform::SdlAudio::kSoundFont, rate,
                                           channels, s16);
    };
    platform::SdlAudio audio("libfluidsynth.so.3", seams);
    int finished = 0, failed = 0;
    audio.setMusicFinishedHandler([&] { ++finished; });
    audio.setMusicFailedHandler([&] { ++failed; });
    ASSERT_TRUE(audio.playMusic(midi_));
    EXPECT_TRUE(QTest::qWaitFor([&] { return failed > 0; }, 10000));
    EXPECT_FALSE(audio.musicPlaying());
    ASSERT_TRUE(audio.playMusic(midi_));
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 10000));
    EXPECT_EQ(failed, 1);
}

// A long or low-rate effect once froze the table for seconds and took hundreds of megabytes on
// every card click while it was converted to the mixer's format. What the header promises is
// priced first: one that would cost more than an effect may is refused unconverted, before the
// device is open and after, and every later play of it costs no more.
TEST_F(SdlAudioTest, EffectsThatWouldCostTooMuchAreRefusedUnconverted) {
    struct Costly {
        const char* name;
        std::string bytes;
    };
    const Costly cases[] = {
        {"ten minutes at 8 kHz", pcmWav(8000, 1, 8, 8000 * 600)},
        {"1 Hz", pcmWav(1, 1, 8, 100000)},
        {"a minute of CD sound", pcmWav(44100, 2, 16, 44100 * 60)},
        {"eight channels at 192 kHz", pcmWav(192000, 8, 8, 192000 * 2)},
        {"a rate no device runs at", pcmWav(1000000, 1, 16, 1000)},
    };
    platform::SdlAudio audio;
    for (const char* phase : {"before", "after"}) {
        if (std::string(phase) == "after") {
            ASSERT_TRUE(audio.ready());
        }
        for (const Costly& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + phase + " the device opened");
            const std::string path = (dir_ / (std::string(phase) + " " + c.name + ".wav")).string();
            ASSERT_TRUE(platform::writeFileAtomically(path, c.bytes));
            for (int play = 0; play < 3; ++play) EXPECT_FALSE(audio.playEffect(path));
        }
    }
    EXPECT_EQ(audio.effectsConverted(), 0u);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(audio.playEffect(wav_));  // an ordinary effect still plays
    EXPECT_EQ(audio.effectsConverted(), 1u);
}

// Every click plays the same converted effect, also clicks made before the device was open.
TEST_F(SdlAudioTest, AnEffectIsConvertedOnceForAllItsPlays) {
    const std::string longer = (dir_ / "longer.wav").string();
    ASSERT_TRUE(platform::writeFileAtomically(longer, tinyWav(3000)));
    {
        platform::SdlAudio audio;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(audio.playEffect(longer)) << i;
        ASSERT_TRUE(audio.ready());
        EXPECT_TRUE(QTest::qWaitFor([] { return Mix_Playing(-1) == 3; }, 5000));
        EXPECT_EQ(audio.effectsConverted(), 1u);
    }
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.ready());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(audio.playEffect(longer)) << i;
    ASSERT_EQ(Mix_Playing(-1), 3);
    const Mix_Chunk* converted = Mix_GetChunk(0);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(Mix_GetChunk(1), converted);
    EXPECT_EQ(Mix_GetChunk(2), converted);
    audio.stopEffects();
    ASSERT_TRUE(audio.playEffect(longer));
    EXPECT_EQ(Mix_GetChunk(0), converted);  // kept while nothing played it
    EXPECT_EQ(audio.effectsConverted(), 1u);
}

// A file replaced or rewritten (a player's own effect, a skin pack) sounds as it is now; the
// version that is playing plays to its end.
TEST_F(SdlAudioTest, AChangedEffectFileIsConvertedAgain) {
    const auto hasSound = [](const Mix_Chunk* chunk) {
        return chunk && std::any_of(chunk->abuf, chunk->abuf + chunk->alen, [](Uint8 b) { return b != 0; });
    };
    const std::uint64_t frames = 22050 * 2;  // two seconds of silence at first
    const std::string silence = pcmWav(22050, 1, 16, frames, 0);
    struct Change {
        const char* name;
        std::function<void(const std::string&)> apply;
        std::uint64_t framesAfter;
    };
    const Change changes[] = {
        {"replaced by a shorter file",
         [&](const std::string& path) {
             ASSERT_TRUE(platform::writeFileAtomically(path, pcmWav(22050, 1, 16, frames / 4, 0x20)));
         },
         frames / 4},
        {"rewritten in place at the same size",
         [&](const std::string& path) {
             std::ofstream(path, std::ios::binary | std::ios::trunc) << pcmWav(22050, 1, 16, frames, 0x20);
             // A stamp a clock tick apart may read the same: make the change plain.
             fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
         },
         frames},
    };
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.ready());
    unsigned converted = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        audio.stopEffects();
        const std::string path = (dir_ / "changing.wav").string();
        ASSERT_TRUE(platform::writeFileAtomically(path, silence));
        ASSERT_TRUE(audio.playEffect(path));
        ASSERT_EQ(audio.effectsConverted(), ++converted);
        change.apply(path);
        ASSERT_TRUE(audio.playEffect(path));
        EXPECT_EQ(audio.effectsConverted(), ++converted);
        EXPECT_EQ(Mix_Playing(-1), 2);  // the first version plays on
        EXPECT_FALSE(hasSound(Mix_GetChunk(0)));
        ASSERT_TRUE(hasSound(Mix_GetChunk(1)));
        // 22050 Hz mono converted to 44.1 kHz 16-bit stereo: eight bytes a frame.
        EXPECT_NEAR(double(Mix_GetChunk(1)->alen), double(change.framesAfter * 8), 64.0);
        ASSERT_TRUE(audio.playEffect(path));
        EXPECT_EQ(Mix_GetChunk(2), Mix_GetChunk(1));
        EXPECT_EQ(audio.effectsConverted(), converted);
    }
}

TEST(EffectCache, KeepsABoundedNumberAndSizeOfEffects) {
    using platform::EffectCache;
    int freed = 0;
    const auto chunk = [&] {
        return std::shared_ptr<Mix_Chunk>(new Mix_Chunk{}, [&](Mix_Chunk* c) {
            ++freed;
            delete c;
        });
    };
    const platform::FileStamp stamp{1, 2, 3, 4, 5};
    EffectCache cache;
    // More effects than it keeps: the least recently played go first.
    for (int i = 0; i < 20; ++i) {
        cache.keep("e" + std::to_string(i), stamp, chunk(), 1000);
        EXPECT_TRUE(cache.find("e0", stamp));
    }
    EXPECT_EQ(cache.size(), EffectCache::kMaxEffects);
    EXPECT_FALSE(cache.find("e1", stamp));
    EXPECT_EQ(freed, 20 - static_cast<int>(EffectCache::kMaxEffects));
    // Large effects: the bytes are bounded too; one still playing lives on with its channel.
    cache.clear();
    freed = 0;
    std::shared_ptr<Mix_Chunk> playing = chunk();
    cache.keep("long0", stamp, playing, 6u << 20);
    cache.keep("long1", stamp, chunk(), 6u << 20);
    cache.keep("long2", stamp, chunk(), 6u << 20);
    EXPECT_LE(cache.bytes(), EffectCache::kMaxBytes);
    EXPECT_FALSE(cache.find("long0", stamp));
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(playing.use_count(), 1);
    // Another version of a file is not the one kept; a refusal is kept like an effect.
    EXPECT_FALSE(cache.find("long2", platform::FileStamp{1, 2, 3, 4, 6}));
    cache.keep("damaged", stamp, nullptr, 0);
    const auto refused = cache.find("damaged", stamp);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, nullptr);
}

TEST(RecordingAudio, RecordsCallsAndPlaysTheMusicEndOnRequest) {
    platform::AudioGuard guard;
    int finished = 0;
    platform::audio().setMusicFinishedHandler([&] { ++finished; });
    guard->refuse("wav/missing.wav");

    EXPECT_TRUE(platform::audio().playEffect("wav/cupai.wav"));
    EXPECT_FALSE(platform::audio().playEffect("wav/missing.wav"));
    EXPECT_TRUE(platform::audio().playMusic("music/a.mid"));
    EXPECT_TRUE(platform::audio().musicPlaying());
    guard->finishMusic();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(platform::audio().musicPlaying());
    EXPECT_TRUE(platform::audio().takeMusicFinished());
    EXPECT_FALSE(platform::audio().takeMusicFinished());
    platform::audio().playMusic("music/b.mid");
    platform::audio().stopMusic();
    guard->finishMusic();  // nothing plays any more
    EXPECT_EQ(finished, 1);

    using K = platform::RecordingAudio::Kind;
    EXPECT_EQ(guard->calls(), (std::vector<platform::RecordingAudio::Call>{{K::Effect, "wav/cupai.wav"},
                                                                           {K::Effect, "wav/missing.wav"},
                                                                           {K::Music, "music/a.mid"},
                                                                           {K::Music, "music/b.mid"},
                                                                           {K::StopMusic, ""}}));
    EXPECT_EQ(guard->effects(), (std::vector<std::string>{"wav/cupai.wav", "wav/missing.wav"}));
    EXPECT_EQ(guard->musicStarted(), (std::vector<std::string>{"music/a.mid", "music/b.mid"}));
}

}  // namespace
