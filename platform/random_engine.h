// The generator behind the program's random source: xoshiro256** (Blackman and Vigna), its four
// words filled by SplitMix64 from one 64-bit seed. Seeding costs four steps, so the source can
// reseed from the clock before every use site for next to nothing, and a draw is a few
// instructions; the sequences are as good as a game needs.
#pragma once

#include <cstdint>

namespace platform {

// One step of SplitMix64: advances state and returns the next output.
constexpr std::uint64_t splitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

class Xoshiro256 {
  public:
    explicit constexpr Xoshiro256(std::uint64_t seed = 0) { this->seed(seed); }

    constexpr void seed(std::uint64_t seed) {
        for (auto& word : s_) word = splitMix64(seed);
    }
    // The four words as they are; all zero is the one state that must not be set.
    constexpr void setState(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
        s_[0] = a;
        s_[1] = b;
        s_[2] = c;
        s_[3] = d;
    }

    constexpr std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // A whole number in [0, range) without bias (range > 0): Lemire's multiply-and-reject.
    constexpr std::uint64_t below(std::uint32_t range) {
        std::uint64_t m = (next() >> 32) * range;
        auto low = static_cast<std::uint32_t>(m);
        if (low < range) {
            const std::uint32_t threshold = static_cast<std::uint32_t>(-range) % range;
            while (low < threshold) {
                m = (next() >> 32) * range;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return m >> 32;
    }

  private:
    static constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t s_[4] = {};
};

}  // namespace platform
