// GBK text, as the game's files hold it. Inside the program text is UTF-8; conversion is
// strict: text that GBK cannot hold is an error, never a '?'.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 to GBK bytes; nullopt when the text holds a character GBK has no code for (or is not valid UTF-8).
std::optional<std::string> utf8ToGbk(std::string_view utf8);
// GBK bytes to UTF-8; nullopt when the bytes are not valid GBK.
std::optional<std::string> gbkToUtf8(std::string_view gbk);
// The length of a text in GBK bytes (as the game counts text); -1 when GBK cannot hold it.
int gbkByteLength(std::string_view utf8);
// True when every character of the text has a GBK code.
bool fitsGbk(std::string_view utf8);

// What a text holds that GBK has no code for: nothing; an emoji or an invisible control or format
// character (pictographs, flags, skin tones, joiners, C1 controls, zero-width blanks, ...); or
// other writing, such as Hangul or rare Chinese characters. Emoji and controls win over the rest.
enum class GbkMisfit { None, EmojiOrControl, Other };
GbkMisfit gbkMisfit(std::string_view utf8);

}  // namespace platform
