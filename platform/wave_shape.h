// What a sound effect will cost before it is decoded. An effect is converted to the mixer's
// format (rate, channels, sample size) once and kept; a WAV file's header tells how long it is,
// so the size of the converted samples (and the work of converting them) is known from a few
// bytes. A file whose header promises more than an effect may cost is refused as damaged,
// without being decoded. Standard C++ only, so the fuzz target can drive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What an effect may be. The game's own effects last at most a second and a half; these leave
// ample room for a player's own while keeping each converted effect to a few megabytes.
inline constexpr std::uint32_t kMaxEffectSeconds = 20;
// Rates below this are no real recording; converting up from them multiplies the work.
inline constexpr std::uint32_t kMinEffectRate = 4000;
inline constexpr std::uint32_t kMaxEffectRate = 192000;
inline constexpr std::uint16_t kMaxEffectChannels = 8;
// Samples of all channels together: what the converter reads (twenty seconds of 48 kHz stereo).
inline constexpr std::uint64_t kMaxEffectSamples = std::uint64_t{kMaxEffectSeconds} * 48000 * 2;

// The WAV's rate and channels and how many sample frames its data holds at most; where its
// data chunk starts, the length its header claims and the bytes of it the file holds.
struct WaveShape {
    std::uint32_t rate = 0;
    std::uint16_t channels = 0;
    std::uint64_t frames = 0;
    std::size_t dataChunkAt = 0;
    std::uint32_t dataClaimed = 0;
    std::uint64_t dataHeld = 0;
};

// The shape of a RIFF WAVE file in an encoding SDL decodes (PCM, IEEE float, A-law, mu-law,
// MS and IMA ADPCM, also as WAVE_FORMAT_EXTENSIBLE); nullopt for anything else. The data
// chunk counts only with the bytes the file holds, whatever its header claims.
std::optional<WaveShape> waveShape(std::string_view file);

// Sets the length of the data chunk to the bytes the file holds when its header claims more (a
// file cut short, or a streaming writer's placeholder such as 0xFFFFFFFF): SDL's loader sets
// aside the whole claim, up to 4 GB, and the mixer keeps that buffer with the samples. What
// plays is unchanged, as the loader reads only what is there. True when the header was changed.
bool fitDataChunkToFile(std::string& file);

// The mixer's format: what every effect is converted to.
struct MixFormat {
    int rate = 44100;
    int channels = 2;
    int bytesPerSample = 2;
};

// The most bytes an effect may take once converted to `mix`.
std::size_t maxConvertedEffectBytes(const MixFormat& mix);

// The bytes the file's samples take once converted to `mix`; nullopt when the file is no WAV
// this can price, or when the effect is longer, denser or of a stranger rate than an effect
// may be.
std::optional<std::size_t> convertedEffectBytes(std::string_view file, const MixFormat& mix);

}  // namespace platform
