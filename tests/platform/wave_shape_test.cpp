// Reading a WAV header's shape, and what an effect may cost once converted.
#include "platform/wave_shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using platform::MixFormat;

// Appends the low `bytes` bytes of `v`, least significant first: 0x1234 with 2 bytes gives 0x34
// then 0x12.
void putLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Builds a RIFF chunk: id, 4-byte length, body, and one zero pad byte after an odd-length body
// that the length does not count. "INFOabc" is declared as 7 and takes 8 bytes. UINT32_MAX marks
// "use the body's size", so that exact length cannot be declared through this function.
std::string chunk(const std::string& id, const std::string& body, std::uint32_t declared = UINT32_MAX) {
    std::string out = id;
    putLe(out, declared == UINT32_MAX ? static_cast<std::uint32_t>(body.size()) : declared, 4);
    out += body;
    if (body.size() % 2) out += '\0';
    return out;
}

// The 16-byte format body. Byte rate and block align follow from the other fields: 44100 Hz, 2
// channels, 16 bits gives 176400 and 4.
std::string fmt(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    std::string body;
    putLe(body, encoding, 2);
    putLe(body, channels, 2);
    putLe(body, rate, 4);
    putLe(body, rate * channels * bits / 8, 4);
    putLe(body, channels * bits / 8, 2);
    putLe(body, bits, 2);
    return body;
}

// Wraps the real encoding in the 0xFFFE format, carrying it in the sub-format field that follows
// the base fields.
std::string extensible(std::uint16_t subFormat, std::uint16_t channels, std::uint32_t rate,
                       std::uint16_t bits) {
    std::string body = fmt(0xFFFE, channels, rate, bits);
    putLe(body, 22, 2);  // extra bytes
    putLe(body, bits, 2);
    putLe(body, 3, 4);  // channel mask
    putLe(body, subFormat, 2);
    // The 2 sub-format bytes written above plus these 14 fixed bytes make a 16-byte sub-format, so
    // valid bits (2), mask (4) and sub-format (16) add up to the 22 extra bytes declared.
    body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    return body;
}

// The RIFF length counts the "WAVE" tag (4 bytes) plus every chunk.
std::string riff(const std::string& chunks) {
    std::string out = "RIFF";
    putLe(out, static_cast<std::uint32_t>(4 + chunks.size()), 4);
    return out + "WAVE" + chunks;
}

// rate, channels and frames are compared only for cases whose shape is known.
struct ShapeCase {
    const char* name;
    std::string file;
    bool known;
    std::uint32_t rate = 0;
    std::uint16_t channels = 0;
    std::uint64_t frames = 0;
};

// Frames are held bytes divided by bytes per frame: 4000 / (2 × 2) = 1000 for 16-bit stereo, 3000
// / 3 = 1000 for 24-bit mono, 4000 / 8 = 500 for float stereo, and 4000 / 2 = 2000 after the LIST
// chunk.
TEST(WaveShape, ReadsWhatTheDecoderWillRead) {
    const std::string data4000(4000, '\x11');
    const ShapeCase cases[] = {
        {"16-bit stereo", riff(chunk("fmt ", fmt(1, 2, 44100, 16)) + chunk("data", data4000)), true, 44100, 2,
         1000},
        {"8-bit mono", riff(chunk("fmt ", fmt(1, 1, 8000, 8)) + chunk("data", data4000)), true, 8000, 1,
         4000},
        {"24-bit mono", riff(chunk("fmt ", fmt(1, 1, 48000, 24)) + chunk("data", data4000.substr(0, 3000))),
         true, 48000, 1, 1000},
        {"float stereo", riff(chunk("fmt ", fmt(3, 2, 48000, 32)) + chunk("data", data4000)), true, 48000, 2,
         500},
        {"extensible PCM", riff(chunk("fmt ", extensible(1, 2, 22050, 16)) + chunk("data", data4000)), true,
         22050, 2, 1000},
        {"A-law", riff(chunk("fmt ", fmt(6, 1, 8000, 8)) + chunk("data", data4000)), true, 8000, 1, 4000},
        // Four bits a sample at most, whatever the blocks say.
        {"MS ADPCM", riff(chunk("fmt ", fmt(2, 1, 22050, 4)) + chunk("data", data4000)), true, 22050, 1,
         8002},
        // Other chunks first (one of odd length, padded), as tagging tools write them.
        {"after a LIST chunk",
         riff(chunk("LIST", "INFOabc") + chunk("fmt ", fmt(1, 1, 22050, 16)) + chunk("data", data4000)), true,
         22050, 1, 2000},
        // A header claiming more than the file holds counts what it holds; the decoder reads no more.
        {"data claiming 4 GB", riff(chunk("fmt ", fmt(1, 1, 8000, 8)) + chunk("data", data4000, 0xFFFFFFF0u)),
         true, 8000, 1, 4000},
        {"1 Hz", riff(chunk("fmt ", fmt(1, 1, 1, 8)) + chunk("data", data4000)), true, 1, 1, 4000},
        {"data before its format", riff(chunk("data", data4000) + chunk("fmt ", fmt(1, 1, 8000, 8))), false},
        {"no data", riff(chunk("fmt ", fmt(1, 1, 8000, 8))), false},
        {"no channels", riff(chunk("fmt ", fmt(1, 0, 8000, 8)) + chunk("data", data4000)), false},
        {"12-bit PCM", riff(chunk("fmt ", fmt(1, 1, 8000, 12)) + chunk("data", data4000)), false},
        {"MPEG in a WAV", riff(chunk("fmt ", fmt(0x55, 2, 44100, 0)) + chunk("data", data4000)), false},
        {"short format", riff(chunk("fmt ", fmt(1, 1, 8000, 8).substr(0, 12)) + chunk("data", data4000)),
         false},
        {"AIFF",
         "FORM\x00\x00\x00\x04"
         "AIFF",
         false},
        {"Ogg", "OggS" + std::string(60, '\0'), false},
        {"cut in the header", riff(chunk("fmt ", fmt(1, 1, 8000, 8))).substr(0, 30), false},
    };
    // SCOPED_TRACE names the failing case. An ASSERT failure on known-ness ends the whole test, so
    // the cases after it go unchecked.
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shape = platform::waveShape(c.file);
        ASSERT_EQ(shape.has_value(), c.known);
        if (!shape) continue;
        EXPECT_EQ(shape->rate, c.rate);
        EXPECT_EQ(shape->channels, c.channels);
        EXPECT_EQ(shape->frames, c.frames);
    }
}

// The decoder sets aside what the data chunk claims: a claim beyond the end of the file is cut to
// what is there, and nothing else in the file changes.
TEST(WaveShape, ADataChunkIsFittedToTheBytesTheFileHolds) {
    // fitDataChunkToFile rewrites the data chunk's length only when the claim runs past the file's
    // end, and reports whether it did. A placeholder claim swallows anything after it: a LIST
    // chunk of 4 + 4 + 4 bytes makes the fitted length 4000 + 12 = 4012.
    const std::string data4000(4000, '\x11');
    const std::string format = chunk("fmt ", fmt(1, 2, 44100, 16));
    std::string placeholder = "data";  // what chunk() cannot declare
    putLe(placeholder, 0xFFFFFFFFu, 4);
    placeholder += data4000;
    struct FitCase {
        const char* name;
        std::string file;
        std::optional<std::uint32_t> fitted;  // the data chunk's length after, when it changes
    };
    const FitCase cases[] = {
        {"claiming 4 GB", riff(format + chunk("data", data4000, 0xFFFFFFF0u)), 4000},
        {"a streaming writer's placeholder", riff(format + placeholder), 4000},
        {"cut short by a frame", riff(format + chunk("data", data4000.substr(0, 3996), 4000)), 3996},
        {"a LIST chunk after claimed data", riff(format + placeholder + chunk("LIST", "INFO")), 4012},
        {"exact", riff(format + chunk("data", data4000)), std::nullopt},
        {"claiming nothing", riff(format + chunk("data", data4000, 0)), std::nullopt},
        {"claiming less", riff(format + chunk("data", data4000, 2000) + chunk("data", data4000)),
         std::nullopt},
        {"no WAV", "RIFF this is no sound", std::nullopt},
        {"data before its format", riff(chunk("data", data4000, 0xFFFFFFF0u) + format), std::nullopt},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = c.file;
        // An untouched file must come back byte for byte as it was.
        ASSERT_EQ(platform::fitDataChunkToFile(file), c.fitted.has_value());
        if (!c.fitted) {
            EXPECT_EQ(file, c.file);
            continue;
        }
        // Fitting leaves the frame count alone, because waveShape already counts only the bytes
        // held.
        const auto before = platform::waveShape(c.file);
        const auto after = platform::waveShape(file);
        ASSERT_TRUE(before && after);
        EXPECT_EQ(after->dataClaimed, *c.fitted);
        EXPECT_EQ(after->dataHeld, *c.fitted);
        EXPECT_EQ(after->frames, before->frames);
        // Only the four bytes of the length differ.
        ASSERT_EQ(file.size(), c.file.size());
        // dataChunkAt is where the "data" id starts; 4 past it is the length field, the only bytes
        // allowed to change.
        const std::size_t lengthAt = after->dataChunkAt + 4;
        EXPECT_EQ(file.substr(0, lengthAt), c.file.substr(0, lengthAt));
        EXPECT_EQ(file.substr(lengthAt + 4), c.file.substr(lengthAt + 4));
    }
}

// Fills `frames × channels × bits / 8` bytes, so the file's length decides its duration.
std::string pcm(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint64_t frames) {
    return riff(chunk("fmt ", fmt(1, channels, rate, bits)) +
                chunk("data", std::string(static_cast<std::size_t>(frames * channels * bits / 8), '\x40')));
}

// A nullopt `bytes` means the effect is refused.
struct CostCase {
    const char* name;
    std::string file;
    std::optional<std::size_t> bytes;  // at 44.1 kHz 16-bit stereo
};

// With the default format each output frame costs 4 bytes. 1102 frames at 22050 Hz resample to
// 2204 frames at 44100 Hz, so the short click costs 2204 × 4. Twenty seconds is the limit: one
// more frame is refused. 400 frames at 4000 Hz (0.1 s) become 4410 frames, and eight channels are
// mixed into the stereo output.
TEST(WaveShape, AnEffectMayCostSoMuchAndNoMore) {
    const CostCase cases[] = {
        {"a short click", pcm(22050, 1, 16, 1102), 2204 * 4},
        {"twenty seconds", pcm(22050, 1, 16, 22050 * 20), std::size_t{44100} * 20 * 4},
        {"a frame longer", pcm(22050, 1, 16, 22050 * 20 + 1), std::nullopt},
        {"the lowest rate", pcm(4000, 1, 8, 400), 4410 * 4},
        {"below it", pcm(3999, 1, 8, 400), std::nullopt},
        {"1 Hz", pcm(1, 1, 8, 4), std::nullopt},
        {"the highest rate", pcm(192000, 2, 16, 1920), 441 * 4},
        {"above it", pcm(192001, 1, 16, 1920), std::nullopt},
        {"eight channels", pcm(48000, 8, 8, 4800), 4410 * 4},
        {"nine channels", pcm(48000, 9, 8, 4800), std::nullopt},
        // Short, but more samples than the converter should read for an effect.
        {"eight channels for three seconds at 96 kHz", pcm(96000, 8, 8, 288000), std::nullopt},
        {"no sound", "RIFF this is no sound", std::nullopt},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::convertedEffectBytes(c.file, MixFormat{}), c.bytes);
    }
    // The device's format sets the bytes, not whether an effect may play.
    EXPECT_EQ(platform::convertedEffectBytes(pcm(22050, 1, 16, 22050), MixFormat{48000, 2, 4}),
              std::size_t{48000} * 8);
    // The ceiling covers twenty seconds at 44100 Hz (3,528,000 bytes) and stays under 4 MiB
    // (4,194,304).
    EXPECT_LE(std::size_t{44100} * 20 * 4, platform::maxConvertedEffectBytes(MixFormat{}));
    EXPECT_LT(platform::maxConvertedEffectBytes(MixFormat{}), std::size_t{4} << 20);
}

}  // namespace
