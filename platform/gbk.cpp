// UTF-8 <-> GBK through ICU. Both directions stop at the first character that has no mapping,
// so a name or a path is never stored with a '?' in place of what the player typed.
#include "platform/gbk.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <memory>
#include <vector>

namespace platform {

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A fresh GBK converter with stop callbacks on both sides. Converters keep state, so each call
// gets its own; opening one from ICU's cache is cheap.
Converter openStrictGbk() {
    UErrorCode status = U_ZERO_ERROR;
    Converter conv(ucnv_open("GBK", &status));
    if (U_FAILURE(status)) return nullptr;
    ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return nullptr;
    // Only round-trip mappings: no best-fit replacements.
    ucnv_setFallback(conv.get(), false);
    return conv;
}

std::optional<std::u16string> utf8ToUtf16(std::string_view utf8) {
    if (utf8.empty()) return std::u16string();
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // Preflight; u_strFromUTF8 refuses ill-formed UTF-8 (no substitution).
    u_strFromUTF8(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::u16string out(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(out.data(), length, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return out;
}

// GBK bytes to UTF-16; nullopt when they are not valid GBK.
std::optional<std::u16string> toUtf16(std::string_view gbk) {
    if (gbk.empty()) return std::u16string();
    Converter conv = openStrictGbk();
    if (!conv) return std::nullopt;
    // Every GBK byte gives at most one UTF-16 unit.
    std::u16string utf16(gbk.size() + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t units = ucnv_toUChars(conv.get(), utf16.data(), static_cast<int32_t>(utf16.size()),
                                        gbk.data(), static_cast<int32_t>(gbk.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    utf16.resize(static_cast<std::size_t>(units));
    return utf16;
}

}  // namespace

std::optional<std::string> utf8ToGbk(std::string_view utf8) {
    if (utf8.empty()) return std::string();
    const auto utf16 = utf8ToUtf16(utf8);
    if (!utf16) return std::nullopt;
    Converter conv = openStrictGbk();
    if (!conv) return std::nullopt;
    // GBK needs at most two bytes per UTF-16 unit (a pair needs four bytes' room but GBK refuses it).
    std::string out(utf16->size() * 2 + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()),
                                           utf16->data(), static_cast<int32_t>(utf16->size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    // ICU drops "default ignorable" characters it cannot map (soft hyphen, zero-width spaces,
    // variation selectors, ...) instead of stopping there. Strict means nothing is dropped: the
    // bytes must give back exactly the text they came from.
    if (toUtf16(out) != *utf16) return std::nullopt;
    return out;
}

std::optional<std::string> gbkToUtf8(std::string_view gbk) {
    if (gbk.empty()) return std::string();
    const auto utf16 = toUtf16(gbk);
    if (!utf16) return std::nullopt;
    const auto units = static_cast<int32_t>(utf16->size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(nullptr, 0, &length, utf16->data(), units, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
    std::string out(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), length, nullptr, utf16->data(), units, &status);
    if (U_FAILURE(status)) return std::nullopt;
    return out;
}

int gbkByteLength(std::string_view utf8) {
    const auto gbk = utf8ToGbk(utf8);
    return gbk ? static_cast<int>(gbk->size()) : -1;
}

bool fitsGbk(std::string_view utf8) { return utf8ToGbk(utf8).has_value(); }

namespace {

bool isEmojiOrControl(UChar32 c) {
    const auto type = static_cast<UCharCategory>(u_charType(c));
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR ||
           u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC) ||
           u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION) || u_hasBinaryProperty(c, UCHAR_EMOJI_COMPONENT);
}

}  // namespace

GbkMisfit gbkMisfit(std::string_view utf8) {
    GbkMisfit found = GbkMisfit::None;
    const auto length = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(utf8.data(), i, length, c);
        if (c >= 0) {
            // Only the characters GBK lacks count: GBK has a few pictographs of its own (★, ☆, ...).
            const auto bytes = static_cast<std::size_t>(i - start);
            if (fitsGbk(utf8.substr(static_cast<std::size_t>(start), bytes))) continue;
            if (isEmojiOrControl(c)) return GbkMisfit::EmojiOrControl;
        }
        found = GbkMisfit::Other;
    }
    return found;
}

}  // namespace platform
