// Numbers from and to text, the way the game reads them.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// A number from outside the program (a file, a typed text) as a whole number of type Int:
// truncated toward zero and clamped to Int's range; NaN gives 0. Every conversion of such a
// number goes through here, since a plain cast of a double outside the range is undefined.
template <class Int>
constexpr Int clampToInteger(double value) {
    static_assert(std::is_integral_v<Int>);
    if (value != value) return 0;  // NaN
    // The limits as doubles: the lowest is exact (zero or a power of two); the highest may round
    // up to the next power of two, which is then already out of range.
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<Int>::max());
    if (value <= lowest) return std::numeric_limits<Int>::min();
    if (value >= highest) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

// The leading number of a text (blanks first are skipped; optional sign, digits, optional
// fraction); the rest is ignored; no leading number gives 0. "1e9" reads 1, hex and "inf" read 0.
double textToNumber(std::string_view text);
// The same, truncated toward zero to a whole number (clamped to the 32-bit range).
std::int32_t textToInt(std::string_view text);

// Chinese numerals with every digit spelled: 10 is "一十", 105 is "一百零五", 0 is "零".
std::string chineseNumeral(std::int64_t value);

}  // namespace platform
