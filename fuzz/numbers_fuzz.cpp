// The number reader against a small model (leading blanks, a sign, digits, a fraction; the
// rest ignored), the clamping of doubles to whole numbers, and the Chinese numerals.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "fuzz/fuzz_input.h"
#include "platform/numbers.h"

namespace {

double modelNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::strchr(" \t\r\n\v\f", text[i]) != nullptr && text[i] != '\0') ++i;
    std::string token;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) token += text[i++];
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') token += text[i++], ++digits;
    if (i < text.size() && text[i] == '.') {
        token += text[i++];
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') token += text[i++], ++digits;
    }
    if (digits == 0) return 0.0;
    errno = 0;
    double value = std::strtod(token.c_str(), nullptr);
    if (std::isinf(value)) value = std::copysign(DBL_MAX, value);
    return value;
}

template <class Int>
void checkClamp(double value) {
    const Int got = platform::clampToInteger<Int>(value);
    if (std::isnan(value)) {
        fuzz::check(got == 0, "NaN does not give 0");
        return;
    }
    const long double t = std::trunc(static_cast<long double>(value));
    const long double lo = static_cast<long double>(std::numeric_limits<Int>::min());
    const long double hi = static_cast<long double>(std::numeric_limits<Int>::max());
    const long double want = t < lo ? lo : (t > hi ? hi : t);
    fuzz::check(static_cast<long double>(got) == want, "clampToInteger");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string head = in.bytes(8);
    const std::string text(reinterpret_cast<const char*>(data), size);

    const double got = platform::textToNumber(text);
    const double want = modelNumber(text);
    // Values below the smallest normal double may be read as 0 or kept: both are "nothing".
    const bool tiny = std::fabs(want) < DBL_MIN;
    fuzz::check(got == want || (tiny && std::fabs(got) < DBL_MIN), "textToNumber disagrees with the model",
                text);
    fuzz::check(platform::textToInt(text) == platform::clampToInteger<std::int32_t>(got), "textToInt");

    // Any 64-bit pattern as a double, NaN and infinities included.
    if (head.size() == 8) {
        double value = 0;
        std::memcpy(&value, head.data(), 8);
        checkClamp<std::int64_t>(value);
        checkClamp<std::int32_t>(value);
        checkClamp<std::int16_t>(value);
        checkClamp<std::uint32_t>(value);
        std::int64_t whole = 0;
        std::memcpy(&whole, head.data(), 8);
        fuzz::check(!platform::chineseNumeral(whole).empty(), "empty numeral");
    }
    return 0;
}
