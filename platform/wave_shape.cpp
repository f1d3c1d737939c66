// The WAV header's shape and the cost of an effect converted to the mixer's format.
#include "platform/wave_shape.h"

#include <algorithm>

namespace platform {

namespace {

// The encodings of the fmt chunk that SDL's WAV loader decodes.
constexpr std::uint16_t kPcm = 0x0001, kMsAdpcm = 0x0002, kFloat = 0x0003, kALaw = 0x0006, kMuLaw = 0x0007,
                        kImaAdpcm = 0x0011, kExtensible = 0xFFFE;
// SDL's loader gives up after this many chunks; so do we.
constexpr int kMaxChunks = 10000;
// The converter may round a few frames up; a converted effect may be that much longer.
constexpr std::size_t kConverterSlackFrames = 4096;

std::uint32_t le(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

struct Format {
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
};

std::optional<Format> readFormat(std::string_view body) {
    if (body.size() < 16) return std::nullopt;
    Format f;
    f.encoding = static_cast<std::uint16_t>(le(body, 0, 2));
    f.channels = static_cast<std::uint16_t>(le(body, 2, 2));
    f.rate = le(body, 4, 4);
    f.bits = static_cast<std::uint16_t>(le(body, 14, 2));
    if (f.encoding == kExtensible) {
        // The real encoding is the first two bytes of the sub-format's GUID.
        if (body.size() < 40) return std::nullopt;
        f.encoding = static_cast<std::uint16_t>(le(body, 24, 2));
    }
    return f;
}

// The most sample frames `dataBytes` of this encoding decode to.
std::optional<std::uint64_t> framesOf(const Format& f, std::uint64_t dataBytes) {
    if (f.channels == 0 || f.rate == 0) return std::nullopt;
    switch (f.encoding) {
        case kPcm:
            if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) return std::nullopt;
            return dataBytes / (std::uint64_t{f.channels} * (f.bits / 8));
        case kFloat:
            if (f.bits != 32) return std::nullopt;
            return dataBytes / (std::uint64_t{f.channels} * 4);
        case kALaw:
        case kMuLaw:
            return dataBytes / f.channels;
        case kMsAdpcm:
        case kImaAdpcm:
            // Four bits a sample, and the block headers hold fewer samples than their bytes would.
            return dataBytes * 2 / f.channels + 2;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<WaveShape> waveShape(std::string_view file) {
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") return std::nullopt;
    std::optional<Format> format;
    std::uint64_t at = 12;
    // As SDL reads it: the first fmt chunk, then the first data chunk after it.
    for (int chunk = 0; chunk < kMaxChunks && at + 8 <= file.size(); ++chunk) {
        const std::string_view id = file.substr(static_cast<std::size_t>(at), 4);
        const std::uint64_t length = le(file, static_cast<std::size_t>(at) + 4, 4);
        const std::uint64_t body = at + 8;
        const std::uint64_t held = std::min<std::uint64_t>(length, file.size() - body);
        if (id == "fmt " && !format) {
            format = readFormat(file.substr(static_cast<std::size_t>(body), static_cast<std::size_t>(held)));
            if (!format) return std::nullopt;
        } else if (id == "data") {
            if (!format) return std::nullopt;  // SDL refuses data before its format
            const auto frames = framesOf(*format, held);
            if (!frames) return std::nullopt;
            return WaveShape{format->rate,
                             format->channels,
                             *frames,
                             static_cast<std::size_t>(at),
                             static_cast<std::uint32_t>(length),
                             held};
        }
        at = body + length + (length & 1);
    }
    return std::nullopt;
}

bool fitDataChunkToFile(std::string& file) {
    const auto shape = waveShape(file);
    if (!shape || shape->dataClaimed <= shape->dataHeld) return false;
    for (int i = 0; i < 4; ++i)
        file[shape->dataChunkAt + 4 + static_cast<std::size_t>(i)] =
            static_cast<char>((shape->dataHeld >> (8 * i)) & 0xFF);
    return true;
}

std::size_t maxConvertedEffectBytes(const MixFormat& mix) {
    const std::size_t frames =
        std::size_t{kMaxEffectSeconds} * static_cast<std::size_t>(mix.rate) + kConverterSlackFrames;
    return frames * static_cast<std::size_t>(mix.channels) * static_cast<std::size_t>(mix.bytesPerSample);
}

std::optional<std::size_t> convertedEffectBytes(std::string_view file, const MixFormat& mix) {
    if (mix.rate <= 0 || mix.channels <= 0 || mix.bytesPerSample <= 0) return std::nullopt;
    const auto shape = waveShape(file);
    if (!shape) return std::nullopt;
    if (shape->rate < kMinEffectRate || shape->rate > kMaxEffectRate) return std::nullopt;
    if (shape->channels > kMaxEffectChannels) return std::nullopt;
    if (shape->frames > std::uint64_t{kMaxEffectSeconds} * shape->rate) return std::nullopt;
    if (shape->frames * shape->channels > kMaxEffectSamples) return std::nullopt;
    // Frames at the mixer's rate, rounded up; both factors are small enough here not to overflow.
    const std::uint64_t mixRate = static_cast<std::uint64_t>(mix.rate);
    const std::uint64_t frames = (shape->frames * mixRate + shape->rate - 1) / shape->rate;
    const std::uint64_t bytes =
        frames * static_cast<std::uint64_t>(mix.channels) * static_cast<std::uint64_t>(mix.bytesPerSample);
    if (bytes > maxConvertedEffectBytes(mix)) return std::nullopt;
    return static_cast<std::size_t>(bytes);
}

}  // namespace platform
