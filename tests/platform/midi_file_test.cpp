// Which MIDI files are handed to a synthesiser: a table of whole files, good and damaged.
#include "platform/midi_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Writes the low `bytes` bytes of v, most significant first, so bigEndian(96, 2) gives 0x00 0x60;
// any higher bytes are dropped, and bigEndian(70000, 2) gives 0x11 0x70.
std::string bigEndian(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// The length always comes from the body, so chunk("XFIH", "abc") is "XFIH", then 00 00 00 03, then
// "abc". A chunk whose length exceeds its body has to be built by hand, as the "track longer than
// the file" case does.
std::string chunk(const std::string& id, const std::string& body) {
    return id + bigEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// The six-byte header body holds format, track count and division, two bytes each, so header(1, 2)
// declares two tracks that the file must then hold.
std::string header(int format, int tracks, int division = 96) {
    return chunk("MThd", bigEndian(format, 2) + bigEndian(tracks, 2) + bigEndian(division, 2));
}

// The length is passed explicitly because the bytes begin with a NUL, where construction from a
// plain char pointer would stop. Dropping the last four bytes of kNotes removes exactly this end
// event.
const std::string kEnd("\x00\xFF\x2F\x00", 4);
// Tempo, a program, a note on and, by running status, its end as a note on of velocity 0.
const std::string kNotes = std::string("\x00\xFF\x51\x03\x07\xA1\x20", 7) + std::string("\x00\xC0\x05", 3) +
                           std::string("\x00\x90\x3C\x64", 4) + std::string("\x83\x60\x3C\x00", 4) +
                           std::string("\x00\xF0\x03\x7E\x7F\xF7", 6) + kEnd;

// The inner "data" length and the outer RIFF length are little-endian, unlike the chunks above.
// The outer length counts "RMID" plus the whole data subchunk: a 30-byte tune makes a 38-byte data
// subchunk and a total of 42.
std::string riff(const std::string& smf) {
    std::string data = "data";
    const auto n = static_cast<std::uint32_t>(smf.size());
    for (int i = 0; i < 4; ++i) data += static_cast<char>((n >> (8 * i)) & 0xFF);
    data += smf;
    std::string out = "RIFF";
    const auto total = static_cast<std::uint32_t>(4 + data.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>((total >> (8 * i)) & 0xFF);
    return out + "RMID" + data;
}

TEST(MidiFile, WellFormedFilesAreTakenAndDamagedOnesRefused) {
    // Format 0 with its single track, the baseline that the accepted cases extend.
    const std::string good = header(0, 1) + chunk("MTrk", kNotes);
    struct Case {
        const char* what;
        std::string bytes;
        bool taken;
    } cases[] = {
        {"one track", good, true},
        {"two tracks, a foreign chunk between",
         header(1, 2) + chunk("MTrk", kEnd) + chunk("XFIH", "abc") + chunk("MTrk", kNotes), true},
        {"bytes after the last track", good + "trailing words", true},
        {"a track without its end event", header(0, 1) + chunk("MTrk", kNotes.substr(0, kNotes.size() - 4)),
         true},
        {"empty", "", false},
        {"text", "MThd is not enough", false},
        {"header too short", chunk("MThd", bigEndian(0, 2) + bigEndian(1, 2)) + chunk("MTrk", kEnd), false},
        {"format 3", header(3, 1) + chunk("MTrk", kEnd), false},
        {"no tracks", header(0, 0), false},
        {"division 0", header(0, 1, 0) + chunk("MTrk", kEnd), false},
        {"fewer tracks than the header says", header(1, 2) + chunk("MTrk", kNotes), false},
        {"track longer than the file", header(0, 1) + "MTrk" + bigEndian(1000, 4) + kNotes, false},
        {"event cut off", header(0, 1) + chunk("MTrk", std::string("\x00\x90\x3C", 3)), false},
        {"data byte before any status", header(0, 1) + chunk("MTrk", std::string("\x00\x3C\x64", 3) + kEnd),
         false},
        {"a real-time message", header(0, 1) + chunk("MTrk", std::string("\x00\xF8", 2) + kEnd), false},
        {"meta event longer than the track", header(0, 1) + chunk("MTrk", std::string("\x00\xFF\x01\x40", 4)),
         false},
        {"delta time of five bytes",
         header(0, 1) + chunk("MTrk", std::string("\x81\x81\x81\x81\x01", 5) + kEnd), false},
    };
    // A case counts as taken when the result is non-empty.
    for (const Case& c : cases) {
        const std::string_view taken = platform::standardMidiFile(c.bytes);
        EXPECT_EQ(!taken.empty(), c.taken) << c.what;
        if (c.taken) {
            // For a file without a wrapper, the result must be every byte given, so trailing bytes
            // after the last track are kept and not cut.
            EXPECT_EQ(taken, c.bytes) << c.what;
        }
    }
}

TEST(MidiFile, TheTuneInsideARiffWrapperIsTaken) {
    const std::string smf = header(0, 1) + chunk("MTrk", kNotes);
    // Only the tune inside the wrapper comes back, not the RIFF bytes around it.
    EXPECT_EQ(platform::standardMidiFile(riff(smf)), smf);
    EXPECT_TRUE(platform::standardMidiFile(riff("MThd broken")).empty());
    std::string cut = riff(smf);
    // Three bytes fewer than the declared data length is enough for the whole file to be refused.
    cut.resize(cut.size() - 3);  // the data chunk says more than the file holds
    EXPECT_TRUE(platform::standardMidiFile(cut).empty());
}

// One wrapper is all a MIDI file may have: a wrapper around a wrapper would hand RIFF bytes to
// the synthesiser.
TEST(MidiFile, AWrapperInsideAWrapperIsRefused) {
    const std::string smf = header(0, 1) + chunk("MTrk", kNotes);
    // Two wrappers deep gives nothing, since unwrapping once would leave RIFF bytes.
    EXPECT_TRUE(platform::standardMidiFile(riff(riff(smf))).empty());
    EXPECT_TRUE(platform::midiInstruments(riff(smf)).programs.empty());
}

}  // namespace
