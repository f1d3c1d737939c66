// Numbers from text (leading decimal number only) and Chinese numerals.
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace {

// One input text with its expected double and its expected 32-bit whole number. PrintTo makes
// gtest name a failing case by its text.
struct Reading {
    const char* text;
    double number;
    std::int32_t whole;
    friend void PrintTo(const Reading& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class TextToNumber : public testing::TestWithParam<Reading> {};

// The double is compared within 1e-7, and the whole number truncates toward zero: "-3.75" gives -3
// and "-.5" gives 0.
TEST_P(TextToNumber, ReadsTheLeadingNumber) {
    const Reading& c = GetParam();
    EXPECT_NEAR(platform::textToNumber(c.text), c.number, 1e-7);
    EXPECT_EQ(platform::textToInt(c.text), c.whole);
}

// Overflowing texts clamp to these: "2147483648" reads as kMax and "-2147483649" as kMin, while
// the double keeps the exact value.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Only an optionally signed decimal after blanks counts. The sign must touch the number ("- 5"
// gives 0), reading stops at the second dot ("1.2.3" gives 1.2) and at an exponent ("1e9" gives
// 1), and hex, inf, nan and full-width digits give 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToNumber,
    testing::Values(Reading{"", 0, 0}, Reading{"abc", 0, 0}, Reading{"23", 23, 23},
                    Reading{"  \t-17", -17, -17}, Reading{"+5", 5, 5}, Reading{"12abc", 12, 12},
                    Reading{"16711680", 16711680, 16711680}, Reading{"3.75", 3.75, 3},
                    Reading{"-3.75", -3.75, -3}, Reading{".5", 0.5, 0}, Reading{"-.5", -0.5, 0},
                    Reading{"7.", 7, 7}, Reading{"1.2.3", 1.2, 1}, Reading{"-", 0, 0}, Reading{".", 0, 0},
                    Reading{"- 5", 0, 0}, Reading{"1e9", 1, 1}, Reading{"0x1F", 0, 0}, Reading{"inf", 0, 0},
                    Reading{"nan", 0, 0}, Reading{"１２", 0, 0}, Reading{"2147483647", 2147483647.0, kMax},
                    Reading{"2147483648", 2147483648.0, kMax}, Reading{"-2147483649", -2147483649.0, kMin},
                    Reading{"99999999999", 99999999999.0, kMax}));

// 400 nines saturate at the largest double rather than infinity; 400 zeros after the point
// underflow to 0.0; and leading zeros do not push "42" out of range.
TEST(TextToNumber, SurvivesHugeDigitRuns) {
    const std::string huge(400, '9');
    EXPECT_EQ(platform::textToNumber(huge), std::numeric_limits<double>::max());
    EXPECT_EQ(platform::textToInt("-" + huge), kMin);
    EXPECT_EQ(platform::textToNumber("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(platform::textToInt(std::string(400, '0') + "42"), 42);
}

// The value to spell and its expected text; PrintTo names a case by the value.
struct Numeral {
    std::int64_t value;
    const char* text;
    friend void PrintTo(const Numeral& c, std::ostream* os) { *os << c.value; }
};

class ChineseNumeral : public testing::TestWithParam<Numeral> {};

// The digit before 十 is always written (10 gives 一十), and a run of zeros inside a number is
// spelled 零 once (1001 gives 一千零一, 100010000 gives 一亿零一万).
TEST_P(ChineseNumeral, SpellsEveryDigit) {
    EXPECT_EQ(platform::chineseNumeral(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ChineseNumeral,
    testing::Values(Numeral{0, "零"}, Numeral{1, "一"}, Numeral{9, "九"}, Numeral{10, "一十"},
                    Numeral{11, "一十一"}, Numeral{20, "二十"}, Numeral{21, "二十一"}, Numeral{99, "九十九"},
                    Numeral{100, "一百"}, Numeral{105, "一百零五"}, Numeral{110, "一百一十"},
                    Numeral{999, "九百九十九"}, Numeral{1000, "一千"}, Numeral{1001, "一千零一"},
                    Numeral{1010, "一千零一十"}, Numeral{1100, "一千一百"}, Numeral{10000, "一万"},
                    Numeral{10001, "一万零一"}, Numeral{10010, "一万零一十"}, Numeral{11000, "一万一千"},
                    Numeral{100000, "一十万"}, Numeral{1000100, "一百万零一百"}, Numeral{100000000, "一亿"},
                    Numeral{100010000, "一亿零一万"},
                    Numeral{2147483647, "二十一亿四千七百四十八万三千六百四十七"}, Numeral{-5, "负五"},
                    Numeral{-10, "负一十"}));

// The int64 maximum 9223372036854775807 ends in 七, and the minimum, -9223372036854775808, differs
// only in that last digit. Dropping the last three-byte UTF-8 character of the maximum and
// appending 八 therefore spells the minimum after 负.
TEST(ChineseNumeral, ExtremesStaySpelled) {
    const std::string largest = platform::chineseNumeral(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(largest.rfind("九百二十二亿", 0), 0u) << largest;
    EXPECT_EQ(platform::chineseNumeral(std::numeric_limits<std::int64_t>::min()),
              "负" + largest.substr(0, largest.size() - 3) + "八");
}

// Numbers from files reach whole numbers through one helper: truncated, clamped, NaN as 0.
TEST(Numbers, ClampToIntegerCoversEveryDouble) {
    using platform::clampToInteger;
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Values beyond the type clamp to its limits instead of overflowing.
    EXPECT_EQ(clampToInteger<std::int64_t>(1e20), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(clampToInteger<std::int64_t>(-1e20), std::numeric_limits<std::int64_t>::min());
    // 9223372036854775807.0 rounds to 2^63 as a double, which is just past int64 max, so this case
    // checks the clamp at the exact edge.
    EXPECT_EQ(clampToInteger<std::int64_t>(9223372036854775807.0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(clampToInteger<std::int64_t>(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    // The literal is not representable as a double and becomes 9007199254740992 at compile time,
    // which is what comes back.
    EXPECT_EQ(clampToInteger<std::int64_t>(9007199254740993.0), 9007199254740992);
    // Truncation is toward zero: -2.9 gives -2, and 2147483647.9 gives int32 max rather than
    // overflowing.
    EXPECT_EQ(clampToInteger<std::int32_t>(-2.9), -2);
    EXPECT_EQ(clampToInteger<std::int32_t>(2147483647.9), 2147483647);
    EXPECT_EQ(clampToInteger<std::int32_t>(inf), 2147483647);
    EXPECT_EQ(clampToInteger<std::int16_t>(-inf), -32768);
    EXPECT_EQ(clampToInteger<std::int32_t>(std::nan("")), 0);
    // Negative values give 0 for unsigned types.
    EXPECT_EQ(clampToInteger<std::uint32_t>(-5.0), 0u);
    EXPECT_EQ(clampToInteger<std::uint32_t>(4294967295.5), 4294967295u);
    // Twenty nines overflow the double-to-int path and come back clamped, not wrapped.
    EXPECT_EQ(platform::textToInt("99999999999999999999"), 2147483647);
}

}  // namespace
