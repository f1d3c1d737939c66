// The program's random generator, reseeded from a high-resolution clock at every use site.
#include "platform/random.h"

#include <chrono>
#include <random>
#include <utility>

namespace platform {

namespace {

class ClockRandom final : public RandomSource {
  public:
    void reseed() override {
        // The clock alone can repeat within its resolution; the counter keeps two reseeds apart.
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        std::seed_seq seq{static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32), ++counter_};
        engine_.seed(seq);
    }
    int between(int low, int high) override {
        if (high <= low) return low;
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }

  private:
    std::mt19937 engine_{std::random_device{}()};
    unsigned counter_ = 0;
};

ClockRandom& clockSource() {
    static ClockRandom source;
    return source;
}

std::unique_ptr<RandomSource>& installed() {
    static std::unique_ptr<RandomSource> source;
    return source;
}

}  // namespace

RandomSource& random() {
    if (auto& s = installed()) return *s;
    return clockSource();
}

std::unique_ptr<RandomSource> setRandomSource(std::unique_ptr<RandomSource> source) {
    return std::exchange(installed(), std::move(source));
}

}  // namespace platform
