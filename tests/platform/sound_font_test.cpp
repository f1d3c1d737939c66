// Cutting the General MIDI SoundFont down to one tune's instruments, and playing a tune through
// our own synthesiser without any audio device.
#include "platform/sound_font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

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
    for (int block = 0; block < 44100 * 20 / 1024; ++block) {  // at most 20 s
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
