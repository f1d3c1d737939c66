// Numbers from and to text. The game reads settings and typed numbers by their leading
// decimal number only, so "12abc" is 12 and "abc" is 0; exponents, hex and "inf" are not numbers here.
#include "platform/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double textToNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Digits, then an optional fraction; from_chars gets only this part, so it never sees an
    // exponent, a hex prefix or a word such as "inf".
    std::string whole;
    while (at < text.size() && isDigit(text[at])) whole += text[at++];
    std::string fraction;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) fraction += text[at++];
    }
    if (whole.empty() && fraction.empty()) return 0.0;
    const std::string digits = (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction);
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too many digits for a double: the largest finite value, or 0 for a vanishing fraction.
        const bool large = whole.find_first_not_of('0') != std::string::npos;
        value = large ? std::numeric_limits<double>::max() : 0.0;
    }
    return negative ? -value : value;
}

std::int32_t textToInt(std::string_view text) { return clampToInteger<std::int32_t>(textToNumber(text)); }

namespace {

constexpr const char* kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

struct Unit {
    std::uint64_t size;
    const char* name;
};
// Larger groups repeat the top unit: 10^16 reads 一亿亿.
constexpr Unit kUnits[] = {{100000000, "亿"}, {10000, "万"}, {1000, "千"}, {100, "百"}, {10, "十"}};

// A positive value. Each unit takes its multiple and the rest; a rest that skips a digit
// position gets one 零 (一百零五, 一万零一十), and every multiple is spelled, so 10 is 一十.
std::string spellPositive(std::uint64_t value) {
    for (const Unit& unit : kUnits) {
        if (value < unit.size) continue;
        const std::uint64_t rest = value % unit.size;
        std::string out = spellPositive(value / unit.size) + unit.name;
        if (rest != 0) {
            if (rest < unit.size / 10) out += kDigits[0];
            out += spellPositive(rest);
        }
        return out;
    }
    return kDigits[value];
}

}  // namespace

std::string chineseNumeral(std::int64_t value) {
    if (value == 0) return kDigits[0];
    if (value < 0) {
        // Negate in unsigned arithmetic so the smallest int64 has a magnitude too.
        const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(value);
        return std::string("负") + spellPositive(magnitude);
    }
    return spellPositive(static_cast<std::uint64_t>(value));
}

}  // namespace platform
