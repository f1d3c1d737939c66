// The 32-bit Mersenne Twister, giving exactly the numbers of std::mt19937 for the same seed, but
// seeding and twisting its state one word at a time as numbers are drawn. A shuffle of the deck
// draws some fifty numbers, so a fresh seed for every hand costs a fraction of the full state
// that std::mt19937 seeds and regenerates up front.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace rules {

class MersenneTwister {
  public:
    // The same result type as std::mt19937, so that the library's shuffle draws alike.
    using result_type = std::uint_fast32_t;

    explicit MersenneTwister(std::uint32_t seed = 5489u) { this->seed(seed); }

    void seed(std::uint32_t seed) {
        x_[0] = seed;
        seeded_ = 1;
        next_ = 0;
    }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<std::uint32_t>::max(); }

    result_type operator()() {
        const std::size_t i = next_;
        // Word i is twisted from words i, i + 1 and i + 397 (counted round the state); on the
        // first pass those must have been seeded.
        seedUpTo(i + kShift + 1 < kWords ? i + kShift + 1 : kWords);
        const std::size_t i1 = (i + 1) % kWords, im = (i + kShift) % kWords;
        const std::uint32_t y = (x_[i] & kUpperMask) | (x_[i1] & kLowerMask);
        x_[i] = x_[im] ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrix : 0u);
        next_ = i1;

        std::uint32_t z = x_[i];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        return z;
    }

  private:
    static constexpr std::size_t kWords = 624, kShift = 397;
    static constexpr std::uint32_t kMatrix = 0x9908b0dfu, kUpperMask = 0x80000000u, kLowerMask = 0x7fffffffu;

    void seedUpTo(std::size_t count) {
        if (seeded_ >= count) return;
        // Each word follows from the one before: carried in a register, not read back from the
        // array, so the chain runs at the speed of the arithmetic.
        std::uint32_t prev = x_[seeded_ - 1];
        for (std::size_t i = seeded_; i < count; ++i) {
            prev = 1812433253u * (prev ^ (prev >> 30)) + static_cast<std::uint32_t>(i);
            x_[i] = prev;
        }
        seeded_ = count;
    }

    std::array<std::uint32_t, kWords> x_{};
    std::size_t seeded_ = 0;  // words 0 .. seeded_ - 1 hold their seeded (or twisted) values
    std::size_t next_ = 0;    // the word twisted for the next number
};

}  // namespace rules
