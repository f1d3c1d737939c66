// Sound effects and music: well-formed WAV and MIDI files that SDL_mixer loads (with its dummy
// audio driver, so no sound device is needed).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/wave_shape.h"

namespace {

namespace fs = std::filesystem;
const std::string gameDir = LANVORN_GAME_DIR;
// Each name is looked for as wav/<name>.wav, and both the format test and the mixer test walk this
// one list.
const char* const effects[] = {"danjipai", "cupai",  "dfdapai",     "dfpaibeida", "shencu",
                               "fangqi",   "tuipai", "tongzicupai", "tuicu"};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds a value from four bytes, least significant first, the byte order of RIFF headers; for
// example, bytes 10 00 00 00 give 16. Each char is cast to unsigned char first, so a byte above
// 127 does not sign-extend. There is no bounds check: callers assert the size before reading.
std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
// Two-byte little-endian read: bytes 01 00 give 1.
std::uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}
// Shifts each byte in most significant first, the byte order of MIDI headers: bytes 00 00 00 06
// give 6.
std::uint32_t be32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Collects only the .mid entries of the music folder, in the directory's own order, which the
// filesystem does not define.
std::vector<fs::path> tunes() {
    std::vector<fs::path> v;
    for (const auto& e : fs::directory_iterator(fs::path(gameDir) / "music"))
        if (e.path().extension() == ".mid") v.push_back(e.path());
    return v;
}

TEST(SoundEffects, AreWellFormedPcmWav) {
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        const std::string b = readAll(fs::path(gameDir) / "wav" / (std::string(name) + ".wav"));
        // 44 bytes is a header whose 16-byte fmt chunk is followed directly by the data chunk. The
        // fixed offsets below assume exactly that layout, so a file with any extra chunk fails.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        // The RIFF size counts every byte after the first eight.
        EXPECT_EQ(le32(b, 4), b.size() - 8);
        EXPECT_EQ(b.substr(8, 4), "WAVE");
        EXPECT_EQ(b.substr(12, 4), "fmt ");
        EXPECT_EQ(le32(b, 16), 16u);
        EXPECT_EQ(le16(b, 20), 1);  // PCM
        const std::uint16_t channels = le16(b, 22), bits = le16(b, 34);
        const std::uint32_t rate = le32(b, 24);
        // For 22050 Hz, 1 channel and 16 bits this is 44100 bytes per second, and block align is
        // 2.
        EXPECT_EQ(le32(b, 28), rate * channels * bits / 8);  // bytes per second
        EXPECT_EQ(le16(b, 32), channels * bits / 8);         // block align
        EXPECT_EQ(b.substr(36, 4), "data");
        EXPECT_EQ(le32(b, 40), b.size() - 44);
        // The length is data bytes divided by bytes per second: at 44100 bytes per second, 22050
        // data bytes last 0.5 s.
        const double seconds = double(le32(b, 40)) / (rate * channels * bits / 8);
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 3.0);  // effects stay short
        // Within what the sound service converts and keeps, at the rates a device may run at.
        for (const platform::MixFormat mix :
             {platform::MixFormat{44100, 2, 2}, platform::MixFormat{48000, 2, 4},
              platform::MixFormat{22050, 1, 1}})
            EXPECT_TRUE(platform::convertedEffectBytes(b, mix)) << mix.rate;
    }
}

TEST(Music, FilesAreWellFormedStandardMidi) {
    const auto files = tunes();
    ASSERT_GE(files.size(), 3u);
    for (const auto& f : files) {
        SCOPED_TRACE(f.string());
        const std::string b = readAll(f);
        // The 14 header bytes are "MThd", a four-byte length and three 16-bit fields, of which
        // bytes 10 and 11 give the track count.
        ASSERT_GE(b.size(), 14u);
        EXPECT_EQ(b.substr(0, 4), "MThd");
        EXPECT_EQ(be32(b, 4), 6u);
        const int tracks = static_cast<unsigned char>(b[10]) << 8 | static_cast<unsigned char>(b[11]);
        EXPECT_GE(tracks, 2);  // a tempo track and at least one voice
        std::size_t at = 14;
        int seen = 0;
        // Walks the file chunk by chunk: each MTrk has an 8-byte header followed by len bytes, and
        // must end with the meta event FF 2F 00. The ASSERTs stop the test before any read past
        // the buffer.
        while (at < b.size()) {
            ASSERT_LE(at + 8, b.size());
            EXPECT_EQ(b.substr(at, 4), "MTrk");
            const std::uint32_t len = be32(b, at + 4);
            ASSERT_LE(at + 8 + len, b.size());
            EXPECT_EQ(b.substr(at + 8 + len - 3, 3), std::string("\xFF\x2F\x00", 3));  // end of track
            at += 8 + len;
            ++seen;
        }
        // The walk must land exactly on the file's end, with no trailing bytes, and must have
        // found as many tracks as the header declares.
        EXPECT_EQ(at, b.size());
        EXPECT_EQ(seen, tracks);
    }
}

// Each test gets SDL audio on the dummy driver, and TearDown closes it in the reverse order of
// SetUp.
class Mixer : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before SDL_Init so that SDL picks the dummy driver; the 1 replaces any value
        // inherited from the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MID);
        // Opens 22050 Hz, the default sample format, two channels and a 1024-sample buffer.
        ASSERT_EQ(Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

TEST_F(Mixer, LoadsEveryEffect) {
    for (const char* name : effects) {
        const std::string path = gameDir + "/wav/" + name + ".wav";
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        if (chunk) {
            // alen is the byte length of the converted audio, so a value above zero means samples
            // were decoded.
            EXPECT_GT(chunk->alen, 0u);
            Mix_FreeChunk(chunk);
        }
    }
}

TEST_F(Mixer, LoadsAndStartsEveryTune) {
    // Sets the soundfont path before any tune is loaded, so that it is in place for the MIDI loads
    // below.
    Mix_SetSoundFonts("/usr/share/sounds/sf2/TimGM6mb.sf2");
    for (const auto& f : tunes()) {
        Mix_Music* music = Mix_LoadMUS(f.string().c_str());
        EXPECT_NE(music, nullptr) << f << ": " << Mix_GetError();
        if (!music) continue;
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MID);
        // Music is halted right after it starts, so this checks only that playback begins.
        EXPECT_EQ(Mix_PlayMusic(music, 0), 0) << Mix_GetError();
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
}

}  // namespace
