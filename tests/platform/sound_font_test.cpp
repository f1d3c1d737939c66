// Cutting the General MIDI SoundFont down to one tune's instruments, and playing a tune through
// our own synthesiser without any audio device.
#include "platform/sound_font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/midi_file.h"
#include "platform/qt/midi_synth.h"

namespace {

namespace fs = std::filesystem;

const char* const kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class SoundFontTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!platform::fileExists(kSoundFont)) GTEST_SKIP() << "timgm6mb-soundfont not installed";
        dir_ = fs::temp_directory_path() / ("lanvorn_sound_font_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(platform::writeFileAtomically(path, bytes));
        return path;
    }
    fs::path dir_;
};

TEST_F(SoundFontTest, ACutHoldsJustTheChosenPresetsAndReadsBackWhole) {
    const auto whole = platform::SoundFontIndex::read(kSoundFont);
    ASSERT_TRUE(whole);
    EXPECT_GT(whole->presets().size(), 100u);
    struct Case {
        std::set<int> programs, drumKits;
    } cases[] = {{{0}, {}}, {{73, 46, 48}, {0}}, {{}, {0}}, {{127}, {}}};
    for (const Case& c : cases) {
        const std::string cut = whole->cut(c.programs, c.drumKits);
        ASSERT_FALSE(cut.empty());
        const auto again = platform::SoundFontIndex::read(write("cut.sf2", cut));
        ASSERT_TRUE(again);
        std::vector<std::pair<int, int>> expected;
        for (const auto& [bank, program] : whole->presets())
            if (bank == 128 ? c.drumKits.count(program) : c.programs.count(program))
                expected.emplace_back(bank, program);
        EXPECT_EQ(again->presets(), expected);
        // A cut of the cut is the same file: every zone, instrument and sample came along.
        EXPECT_EQ(again->cut(c.programs, c.drumKits), cut);
        EXPECT_LT(cut.size(), std::size_t{2} << 20);
    }
}

TEST_F(SoundFontTest, WhatIsNoSoundFontIsRefused) {
    EXPECT_FALSE(platform::SoundFontIndex::read((dir_ / "missing.sf2").string()));
    EXPECT_FALSE(platform::SoundFontIndex::read(write("text.sf2", "RIFF\x10\0\0\0sfbk and words")));
    std::string head(4096, '\0');
    std::ifstream(kSoundFont, std::ios::binary).read(head.data(), 4096);
    EXPECT_FALSE(platform::SoundFontIndex::read(write("head.sf2", head)));  // the directory is missing
}

void putU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A file's stated sizes are checked against the file: a sample chunk that claims 2 GB in a small
// file is refused before any sample is read, not trusted by the cutter.
TEST_F(SoundFontTest, SizesBeyondTheFileAreRefused) {
    const auto whole = platform::SoundFontIndex::read(kSoundFont);
    ASSERT_TRUE(whole);
    const std::string organ = whole->cut({16}, {});
    ASSERT_TRUE(platform::SoundFontIndex::read(write("organ.sf2", organ)));
    const std::size_t smpl = organ.find("smpl"), shdr = organ.find("shdr");
    ASSERT_NE(smpl, std::string::npos);
    ASSERT_NE(shdr, std::string::npos);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {{"sample chunk of 2 GB", smpl + 4, 0x7FFFFFF0},
                 {"sample chunk past its list", smpl + 4, static_cast<std::uint32_t>(organ.size())},
                 {"whole file longer than it is", 4, 0x7FFFFFF0}};
    for (const Case& c : cases) {
        std::string bad = organ;
        putU32(bad, c.at, c.value);
        putU32(bad, shdr + 8 + 24, 0x3FFFFFF0);  // the first sample ends where the chunk says it could
        EXPECT_FALSE(platform::SoundFontIndex::read(write("bad.sf2", bad))) << c.what;
    }
}

// A cut reads back and cuts again to the same bytes, also for a font with a ROM sample (no data
// of its own in the file) and one whose INFO list has an odd size (and so a pad byte).
TEST_F(SoundFontTest, OddFontsCutAgainToTheSameBytes) {
    const auto whole = platform::SoundFontIndex::read(kSoundFont);
    ASSERT_TRUE(whole);
    const std::string organ = whole->cut({16}, {});
    const std::size_t shdr = organ.find("shdr");
    ASSERT_NE(shdr, std::string::npos);
    std::string rom = organ;
    rom[shdr + 8 + 44] = 0x01;
    rom[shdr + 8 + 45] = static_cast<char>(0x80);
    // An INFO list one byte longer: a comment chunk of one byte, padded.
    const std::size_t info = organ.find("INFO");
    ASSERT_NE(info, std::string::npos);
    std::string odd = organ;
    const std::uint32_t infoSize =
        static_cast<unsigned char>(organ[info - 4]) | (static_cast<unsigned char>(organ[info - 3]) << 8);
    odd.insert(info + 4, std::string("ICMT\x01\0\0\0x", 9));
    putU32(odd, info - 4, infoSize + 9);
    odd.insert(info + 4 + infoSize + 9 - 4, 1, '\0');  // the list's pad byte, after its end
    putU32(odd, 4, static_cast<std::uint32_t>(odd.size() - 8));
    for (const auto& [what, bytes] : {std::pair{"ROM sample", rom}, std::pair{"odd INFO list", odd}}) {
        const auto font = platform::SoundFontIndex::read(write("odd.sf2", bytes));
        ASSERT_TRUE(font) << what;
        const std::string cut = font->cut({16}, {});
        ASSERT_FALSE(cut.empty()) << what;
        const auto again = platform::SoundFontIndex::read(write("cut.sf2", cut));
        ASSERT_TRUE(again) << what;
        EXPECT_EQ(again->presets(), font->presets()) << what;
        EXPECT_EQ(again->cut({16}, {}), cut) << what;
    }
}

// Without a device: our synthesiser renders a tune cut for it, sound and all, and tells its end once.
TEST_F(SoundFontTest, TheSynthesiserPlaysATuneToItsEnd) {
    auto synth = platform::MidiSynth::create("libfluidsynth.so.3", kSoundFont, 44100, 2, true);
    ASSERT_TRUE(synth) << "fluidsynth is installed with SDL2_mixer";
    const std::string tune = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14) + "MTrk" +
                             std::string("\x00\x00\x00\x0F", 4) + std::string("\x00\xC0\x49", 3) +
                             std::string("\x00\x90\x48\x64", 4) + std::string("\x60\x80\x48\x40", 4) +
                             std::string("\x00\xFF\x2F\x00", 4);
    ASSERT_FALSE(platform::standardMidiFile(tune).empty());
    ASSERT_TRUE(synth->prepare(tune));
    ASSERT_TRUE(synth->start(tune));
    EXPECT_TRUE(synth->playing());
    std::vector<std::uint8_t> stream(4096);
    int ends = 0, loudest = 0;
    // The synthesiser renders on its own thread: the stream takes what it has, at about its pace.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ends += synth->render(stream.data(), static_cast<int>(stream.size()));
        for (std::size_t i = 0; i + 1 < stream.size(); i += 2)
            loudest = std::max(
                loudest,
                std::abs(static_cast<int>(static_cast<std::int16_t>(stream[i] | (stream[i + 1] << 8)))));
        if (ends > 0) break;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(synth->playing());
    EXPECT_GT(loudest, 1000);  // the flute sounded
    synth->render(stream.data(), static_cast<int>(stream.size()));
    synth->stop();
    synth->render(stream.data(), static_cast<int>(stream.size()));
    EXPECT_EQ(stream, std::vector<std::uint8_t>(stream.size(), 0));  // stopped: silence
}

TEST(MidiSynth, AMissingLibraryGivesNoSynthesiser) {
    EXPECT_FALSE(platform::MidiSynth::create("libno-such-synth.so.0", kSoundFont, 44100, 2, true));
    EXPECT_FALSE(platform::MidiSynth::create("libfluidsynth.so.3", "/nonexistent/font.sf2", 44100, 2, true));
    EXPECT_FALSE(platform::MidiSynth::create("libfluidsynth.so.3", kSoundFont, 44100, 2, false));
}

}  // namespace
