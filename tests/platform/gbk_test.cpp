// GBK text: strict conversion both ways, and lengths counted in GBK bytes.
#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One case: a UTF-8 text and the exact GBK bytes it must become; `what` is the name gtest prints
// through PrintTo, in place of the raw bytes.
struct RoundTrip {
    const char* what;
    std::string utf8;
    std::string gbk;
    friend void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.what; }
};

// Parameterised over the RoundTrip cases listed below.
class GbkRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Each case checks both directions plus the counted length. For example, "a贵夫人1" gives 1 + 3 × 2 +
// 1 = 8 GBK bytes, the size of its expected string.
TEST_P(GbkRoundTrip, ConvertsBothWays) {
    const RoundTrip& c = GetParam();
    EXPECT_EQ(platform::utf8ToGbk(c.utf8), c.gbk);
    EXPECT_EQ(platform::gbkToUtf8(c.gbk), c.utf8);
    EXPECT_EQ(platform::gbkByteLength(c.utf8), static_cast<int>(c.gbk.size()));
    EXPECT_TRUE(platform::fitsGbk(c.utf8));
}

// The NUL case is built with an explicit length of 3 so the literal is not cut at the NUL. The
// mixed case splits its literal before "1" because a hex escape would otherwise take the following
// hex digit into itself.
INSTANTIATE_TEST_SUITE_P(
    Texts, GbkRoundTrip,
    testing::Values(RoundTrip{"empty", "", ""}, RoundTrip{"ascii", "name0=abc", "name0=abc"},
                    RoundTrip{"embedded nul", std::string("a\0b", 3), std::string("a\0b", 3)},
                    RoundTrip{"seat names", "东家访客", "\xb6\xab\xbc\xd2\xb7\xc3\xbf\xcd"},
                    RoundTrip{"mixed with ascii", "a贵夫人1",
                              "a\xb9\xf3\xb7\xf2\xc8\xcb"
                              "1"},
                    RoundTrip{"punctuation of the texts", "【叫庄】……！",
                              "\xa1\xbe\xbd\xd0\xd7\xaf\xa1\xbf\xa1\xad\xa1\xad\xa3\xa1"},
                    RoundTrip{"kana are in GBK", "あ", "\xa4\xa2"}));

struct Refused {
    const char* what;
    std::string text;
    friend void PrintTo(const Refused& c, std::ostream* os) { *os << c.what; }
};

class GbkRefusesUtf8 : public testing::TestWithParam<Refused> {};

// For text GBK cannot hold, all three calls agree: no conversion, a length of -1, and no fit.
// Nothing is replaced with a substitute character.
TEST_P(GbkRefusesUtf8, NeverSubstitutes) {
    const Refused& c = GetParam();
    EXPECT_EQ(platform::utf8ToGbk(c.text), std::nullopt);
    EXPECT_EQ(platform::gbkByteLength(c.text), -1);
    EXPECT_FALSE(platform::fitsGbk(c.text));
}

// The cases cover scripts outside GBK, ill-formed UTF-8, and invisible format characters that must
// be refused, not dropped.
INSTANTIATE_TEST_SUITE_P(
    Texts, GbkRefusesUtf8,
    testing::Values(Refused{"hangul", "김"}, Refused{"emoji after Chinese", "东家😀"},
                    Refused{"ill-formed utf-8", "ab\xff"}, Refused{"truncated utf-8 sequence", "\xe4\xb8"},
                    Refused{"lone surrogate encoded", "\xed\xa0\x80"},
                    // Characters that ICU would drop silently instead of refusing.
                    Refused{"zero-width space alone", "\u200B"},
                    Refused{"soft hyphen in a file name", "so\u00ADng.mid"},
                    Refused{"byte order mark", "\uFEFF东家"}, Refused{"right-to-left mark", "a\u200Fb"},
                    Refused{"variation selector", "东\uFE0F"}, Refused{"tag character", "a\U000E0041"}));

// gbkMisfit sorts text three ways. As "김😀" shows, EmojiOrControl wins over Other when both kinds
// appear.
TEST(GbkMisfit, TellsEmojiAndControlsFromOtherWriting) {
    using platform::GbkMisfit;
    const struct {
        const char* text;
        GbkMisfit misfit;
    } cases[] = {
        {"", GbkMisfit::None},
        {"东家 Tom\u3000", GbkMisfit::None},
        {"★☆", GbkMisfit::None},  // pictographs GBK has
        {"김철수", GbkMisfit::Other},
        {"甲\U00020000", GbkMisfit::Other},  // a Chinese character GBK lacks
        {"ab\xff", GbkMisfit::Other},
        {"😀", GbkMisfit::EmojiOrControl},
        {"김😀", GbkMisfit::EmojiOrControl},
        {"\U0001F1E8\U0001F1F3", GbkMisfit::EmojiOrControl},  // a flag
        {"a\u200Bb", GbkMisfit::EmojiOrControl},
        {"a\u0085b", GbkMisfit::EmojiOrControl},
        {"东\uFE0F", GbkMisfit::EmojiOrControl},
    };
    // The streamed text names the failing input in the assertion message.
    for (const auto& c : cases) EXPECT_EQ(platform::gbkMisfit(c.text), c.misfit) << c.text;
}

class GbkRefusesBytes : public testing::TestWithParam<Refused> {};

// Damaged or foreign byte sequences in GBK input give nullopt rather than a partial conversion.
TEST_P(GbkRefusesBytes, ReportsDamagedBytes) {
    EXPECT_EQ(platform::gbkToUtf8(GetParam().text), std::nullopt);
}

// The four-byte GB18030 form is refused, as is a lead byte with no valid trail byte after it (end
// of text, a blank, or a byte out of range).
INSTANTIATE_TEST_SUITE_P(Bytes, GbkRefusesBytes,
                         testing::Values(Refused{"trail byte out of range", "ab\x81\x7f"},
                                         Refused{"lead byte at the end", "ab\xb6"},
                                         Refused{"lead byte before a blank", "\xb6 x"},
                                         Refused{"gb18030 four-byte form", "\x81\x30\x81\x30"}));

}  // namespace
