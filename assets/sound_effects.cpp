// The nine sound effects, synthesised: 16-bit mono PCM WAV at 22050 Hz.
//   danjipai     a light tick as a card is picked up
//   cupai        a card slapped on the table
//   dfdapai      a bright rising chime: east's set stands
//   dfpaibeida   a falling minor third: east is beaten
//   shencu       a short fanfare: the hand is won
//   fangqi       a sagging three-note fall: the hand is given up
//   tuipai       a soft low tick as a card goes back
//   tongzicupai  a two-bell ding-dong: east's turn
//   tuicu        a gentle falling arpeggio: goodbye
#include <cmath>
#include <cstdint>
#include <vector>

#include "assets/generators.h"

namespace assets {

namespace {

constexpr int rate = 22050;
using Samples = std::vector<double>;

// A fixed-seed generator, so the noise is the same on every build.
struct Noise {
    std::uint32_t state = 0x1234567u;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24) * 2 - 1;
    }
};

void ensure(Samples& s, std::size_t n) {
    if (s.size() < n) s.resize(n, 0.0);
}

// A plucked or struck tone: fast attack, exponential decay, a few harmonics.
void tone(Samples& s, double start, double freq, double length, double amp, double decay,
          std::initializer_list<double> harmonics = {1.0, 0.35, 0.12}) {
    const auto first = static_cast<std::size_t>(start * rate);
    const auto n = static_cast<std::size_t>(length * rate);
    ensure(s, first + n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double env =
            std::min(1.0, t / 0.004) * std::exp(-t * decay) * std::min(1.0, (length - t) / 0.01);
        double v = 0;
        int h = 1;
        for (double w : harmonics) v += w * std::sin(2 * M_PI * freq * h++ * t);
        s[first + i] += amp * env * v;
    }
}

// Filtered noise: a tap or slap. `brightness` 0..1 sets the one-pole low-pass.
void burst(Samples& s, double start, double length, double amp, double decay, double brightness,
           Noise& noise) {
    const auto first = static_cast<std::size_t>(start * rate);
    const auto n = static_cast<std::size_t>(length * rate);
    ensure(s, first + n);
    double low = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        low += brightness * (noise.next() - low);
        s[first + i] += amp * std::exp(-t * decay) * low;
    }
}

// A tone whose pitch glides from f0 to f1.
void glide(Samples& s, double start, double f0, double f1, double length, double amp) {
    const auto first = static_cast<std::size_t>(start * rate);
    const auto n = static_cast<std::size_t>(length * rate);
    ensure(s, first + n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double f = f0 * std::pow(f1 / f0, t / length);
        phase += 2 * M_PI * f / rate;
        const double env = std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.08);
        s[first + i] +=
            amp * env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase));
    }
}

double note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::string wavBytes(const Samples& s) {
    double peak = 1e-9;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    const double gain = 0.85 * 32767 / peak;
    std::string data;
    for (double v : s) {
        const auto q = static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -32767.0, 32767.0)));
        data.push_back(static_cast<char>(q & 0xFF));
        data.push_back(static_cast<char>((q >> 8) & 0xFF));
    }
    auto u32 = [](std::uint32_t v) {
        std::string b;
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return b;
    };
    auto u16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    std::string out = "RIFF" + u32(static_cast<std::uint32_t>(36 + data.size())) + "WAVE";
    out += "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    out += "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
    return out;
}

}  // namespace

void writeSoundEffects(AssetOutput& out) {
    Noise noise;
    Samples s;

    burst(s, 0, 0.05, 0.7, 140, 0.6, noise);
    tone(s, 0, 2400, 0.04, 0.3, 120, {1.0});
    out.gameFile("wav/danjipai.wav", wavBytes(s));

    s.clear();
    burst(s, 0, 0.16, 1.0, 32, 0.35, noise);
    tone(s, 0, 180, 0.12, 0.5, 40, {1.0, 0.4});
    out.gameFile("wav/cupai.wav", wavBytes(s));

    s.clear();
    tone(s, 0, note(76), 0.35, 0.6, 9, {1.0, 0.5, 0.25, 0.1});
    tone(s, 0.09, note(81), 0.5, 0.6, 7, {1.0, 0.5, 0.25, 0.1});
    out.gameFile("wav/dfdapai.wav", wavBytes(s));

    s.clear();
    tone(s, 0, note(67), 0.28, 0.6, 7, {1.0, 0.3, 0.2});
    tone(s, 0.18, note(64), 0.45, 0.6, 6, {1.0, 0.3, 0.2});
    out.gameFile("wav/dfpaibeida.wav", wavBytes(s));

    s.clear();
    const int fanfare[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i) tone(s, i * 0.12, note(fanfare[i]), 0.3, 0.45, 6, {1.0, 0.6, 0.4, 0.2});
    for (int m : {72, 76, 79}) tone(s, 0.5, note(m), 0.9, 0.35, 2.5, {1.0, 0.6, 0.4, 0.2});
    burst(s, 0.5, 0.3, 0.15, 12, 0.9, noise);
    out.gameFile("wav/shencu.wav", wavBytes(s));

    s.clear();
    glide(s, 0, note(62), note(61), 0.28, 0.5);
    glide(s, 0.3, note(61), note(60), 0.28, 0.5);
    glide(s, 0.6, note(60), note(55), 0.55, 0.5);
    out.gameFile("wav/fangqi.wav", wavBytes(s));

    s.clear();
    burst(s, 0, 0.05, 0.6, 120, 0.25, noise);
    tone(s, 0, 900, 0.05, 0.25, 90, {1.0});
    out.gameFile("wav/tuipai.wav", wavBytes(s));

    s.clear();
    tone(s, 0, note(79), 0.6, 0.5, 5, {1.0, 0.0, 0.3, 0.0, 0.1});
    tone(s, 0.22, note(72), 0.8, 0.5, 4, {1.0, 0.0, 0.3, 0.0, 0.1});
    out.gameFile("wav/tongzicupai.wav", wavBytes(s));

    s.clear();
    const int farewell[] = {79, 76, 72, 67};
    for (int i = 0; i < 4; ++i) tone(s, i * 0.16, note(farewell[i]), 0.6, 0.45, 4.5, {1.0, 0.4, 0.15});
    out.gameFile("wav/tuicu.wav", wavBytes(s));
}

}  // namespace assets
