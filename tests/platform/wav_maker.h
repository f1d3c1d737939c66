// WAV files made in memory for the sound tests and the sound benchmark: a canonical 44-byte
// header in front of whatever sample bytes the caller gives.
#pragma once

#include <cstdint>
#include <string>

namespace platform_test {

inline void putLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A PCM WAV holding `samples` as they are.
inline std::string pcmWavOf(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                            const std::string& samples) {
    std::string wav = "RIFF";
    putLe(wav, 36 + static_cast<std::uint32_t>(samples.size()), 4);
    wav += "WAVEfmt ";
    putLe(wav, 16, 4);
    putLe(wav, 1, 2);  // PCM
    putLe(wav, channels, 2);
    putLe(wav, rate, 4);
    putLe(wav, rate * channels * bits / 8, 4);
    putLe(wav, static_cast<std::uint32_t>(channels * bits / 8), 2);
    putLe(wav, bits, 2);
    wav += "data";
    putLe(wav, static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

// `frames` mono samples of `bits` bits: a square wave that flips every `halfPeriod` samples.
inline std::string squareWave(std::uint16_t bits, std::uint32_t frames, std::uint32_t halfPeriod,
                              std::uint32_t high, std::uint32_t low) {
    std::string data;
    data.reserve(static_cast<std::size_t>(frames) * bits / 8);
    for (std::uint32_t i = 0; i < frames; ++i) putLe(data, (i / halfPeriod) % 2 ? high : low, bits / 8);
    return data;
}

}  // namespace platform_test
