// The program's random generator, reseeded from a high-resolution clock at every use site.
#include "platform/random.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <utility>

#include "platform/random_engine.h"

namespace platform {

namespace {

class ClockRandom final : public RandomSource {
  public:
    void reseed() override {
        // The clock alone can repeat within its resolution; the counter keeps two reseeds apart,
        // and the salt two processes started at the same instant.
        const auto ticks =
            static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
        engine_.seed(ticks ^ salt_ ^ (++counter_ * 0xd1b54a32d192ed03ULL));
    }
    int between(int low, int high) override {
        if (high <= low) return low;
        const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
        const std::uint64_t offset =
            range > UINT32_MAX ? engine_.next() >> 32 : engine_.below(static_cast<std::uint32_t>(range));
        return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(offset));
    }

  private:
    static std::uint64_t processSalt() {
        std::random_device device;
        return (std::uint64_t{device()} << 32) | device();
    }

    std::uint64_t salt_ = processSalt();
    std::uint64_t counter_ = 0;
    Xoshiro256 engine_{salt_};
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
