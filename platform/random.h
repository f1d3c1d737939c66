// The program's random generator. Each use site calls reseed() before its draws (the real source
// reseeds from a high-resolution clock, so two use sites in one millisecond still differ), then
// draws whole numbers in closed ranges. Tests install a seeded or a scripted source.
#pragma once

#include <memory>

namespace platform {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    // A whole number in the closed range [low, high]; low when high < low.
    virtual int between(int low, int high) = 0;
};

// The source in use; the clock-seeded one unless a test installed another.
RandomSource& random();

// Installs a source (nullptr restores the clock-seeded one). Returns the previous one, if it was installed.
std::unique_ptr<RandomSource> setRandomSource(std::unique_ptr<RandomSource> source);

}  // namespace platform
