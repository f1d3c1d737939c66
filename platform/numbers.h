// Numbers from and to text, the way the game reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The leading number of a text (blanks first are skipped; optional sign, digits, optional
// fraction); the rest is ignored; no leading number gives 0. "1e9" reads 1, hex and "inf" read 0.
double textToNumber(std::string_view text);
// The same, truncated toward zero to a whole number (clamped to the 32-bit range).
std::int32_t textToInt(std::string_view text);

// Chinese numerals with every digit spelled: 10 is "一十", 105 is "一百零五", 0 is "零".
std::string chineseNumeral(std::int64_t value);

}  // namespace platform
