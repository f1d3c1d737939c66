// The player record: its plain text, its seal, the pass phrase, password hashing and names.
#include "players/player_record.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/prompter.h"
#include "state/global_state.h"
#include "state/program_end.h"

namespace players {

using lanvorn::globals;

namespace {

// The four markers in GBK: 密码：, 东家：, 北家：, 西家：
constexpr std::string_view kMarkers[4] = {"\xC3\xDC\xC2\xEB\xA3\xBA", "\xB6\xAB\xBC\xD2\xA3\xBA",
                                          "\xB1\xB1\xBC\xD2\xA3\xBA", "\xCE\xF7\xBC\xD2\xA3\xBA"};
// Points each seat starts with in a new record.
constexpr std::int32_t kNewPlayerPoints = 888;
// The one name no registered player may take.
constexpr const char* kGuestName = "访客";
// The longest file name most file systems take (NAME_MAX).
constexpr std::size_t kFileNameLimit = 255;
// "jf.img" and the temporary suffix of an atomic write (".tmpXXXXXX").
constexpr std::size_t kRecordNameExtra = 6 + 10;

struct Sodium {
    Sodium() {
        if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    }
};
// Function-local static: sodium_init runs on the first need only; if its constructor throws, the
// next call tries again.
void needSodium() { static Sodium once; }

std::string& passphraseStore() {
    static std::string phrase;
    return phrase;
}

HashLimits& hashLimitsStore() {
    // Interactive limits unless setHashLimits replaces them, for instance with minimumHashLimits.
    static HashLimits limits = interactiveHashLimits();
    return limits;
}

// A GBK lead byte; it and the byte after it form one character.
bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The first occurrence of a marker that starts on a character boundary; npos when none.
std::size_t findOnBoundary(std::string_view text, std::string_view marker) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, marker.size()) == marker) return i;
        // Stepping two bytes over a double-byte character means a marker is never tested at a
        // trail byte: with a lead byte at 0, the next test is at 2, not 1. A lead byte at the very
        // end steps by one.
        i += (isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    }
    return std::string_view::npos;
}

std::int32_t pointsOf(std::string_view field) { return platform::textToInt(field); }

}  // namespace

std::optional<std::string> buildRecordText(const RecordFields& fields) {
    const auto name = platform::utf8ToGbk(fields.name);
    const auto password = platform::utf8ToGbk(fields.password);
    // A name or password that GBK cannot hold gives no text.
    if (!name || !password) return std::nullopt;
    // Layout: name, marker 0, password, marker 1, east, marker 2, north, marker 3, west, with
    // nothing after west.
    std::string text = *name;
    text += kMarkers[0];
    text += *password;
    text += kMarkers[1];
    text += std::to_string(fields.east);
    text += kMarkers[2];
    text += std::to_string(fields.north);
    text += kMarkers[3];
    text += std::to_string(fields.west);
    return text;
}

RecordFields parseRecordText(std::string_view text) {
    // Anything from the first NUL byte on is ignored.
    if (const auto zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero);
    std::array<std::size_t, 4> at{};
    for (std::size_t m = 0; m < 4; ++m) {
        at[m] = findOnBoundary(text, kMarkers[m]);
        // Any missing marker gives the default, empty RecordFields.
        if (at[m] == std::string_view::npos) return {};
        // Markers must come in order without overlapping: each starts at or after the end of the
        // one before.
        if (m > 0 && at[m] < at[m - 1] + kMarkers[m - 1].size()) return {};
    }
    // The first marker's width serves for all four, which holds because the four are the same
    // length.
    const std::size_t width = kMarkers[0].size();
    const auto field = [&](std::size_t m) {
        const std::size_t from = at[m] + width;
        // The last field, west's points, runs to the end of the text.
        return text.substr(from, (m + 1 < 4 ? at[m + 1] : text.size()) - from);
    };
    const auto name = platform::gbkToUtf8(text.substr(0, at[0]));
    const auto password = platform::gbkToUtf8(field(0));
    // A name or password that is not valid GBK gives an empty record rather than a partial one.
    if (!name || !password) return {};
    return {*name, *password, pointsOf(field(1)), pointsOf(field(2)), pointsOf(field(3))};
}

namespace {

std::array<unsigned char, crypto_secretbox_KEYBYTES> keyOf(std::string_view passphrase) {
    // The key is the passphrase's unkeyed generic hash, made exactly the key size.
    std::array<unsigned char, crypto_secretbox_KEYBYTES> key{};
    crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(passphrase.data()),
                       passphrase.size(), nullptr, 0);
    return key;
}

}  // namespace

std::string sealRecord(std::string_view text, std::string_view passphrase) {
    needSodium();
    auto key = keyOf(passphrase);
    // Layout: nonce, then MAC and ciphertext; a 60-byte text gives 24 + 16 + 60 = 100 bytes.
    std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    // A fresh random nonce per seal, so sealing the same text twice gives different bytes.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(text.data()), text.size(), nonce,
                          key.data());
    sodium_memzero(key.data(), key.size());
    return out;
}

std::optional<std::string> openRecord(std::string_view bytes, std::string_view passphrase) {
    needSodium();
    // Anything shorter than nonce plus MAC cannot hold a box.
    if (bytes.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    auto key = keyOf(passphrase);
    const auto* nonce = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t boxed = bytes.size() - crypto_secretbox_NONCEBYTES;
    // For 100 bytes: boxed = 100 - 24 = 76, text = 76 - 16 = 60.
    std::string text(boxed - crypto_secretbox_MACBYTES, '\0');
    const int failed =
        crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(text.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, boxed, nonce, key.data());
    sodium_memzero(key.data(), key.size());
    // A wrong passphrase or altered bytes fails the MAC check and gives nullopt.
    if (failed != 0) return std::nullopt;
    return text;
}

bool validPassphrase(std::string_view phrase) {
    // Exactly kPassphraseLength characters, each a lowercase ASCII letter or a digit.
    if (phrase.size() != kPassphraseLength) return false;
    for (char c : phrase) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

bool loadRecordPassphrase(const std::string& deployIniPath) {
    std::string phrase = platform::readIni(deployIniPath, "record", "passphrase");
    if (!validPassphrase(phrase)) return false;
    // Only a valid phrase is stored; on failure the previous one stays.
    setRecordPassphrase(std::move(phrase));
    return true;
}

bool requireRecordPassphrase(const std::string& deployIniPath) {
    if (loadRecordPassphrase(deployIniPath)) return true;
    platform::prompter().messageBox(
        "部署文件deploy.ini丢失或损坏（[record] passphrase），玩家记录不能读写！请重新安装。", "错误！",
        platform::MessageButtons::Ok, platform::MessageIcon::Error);
    // The message box comes first; the return below is reached only if endProgram returns.
    lanvorn::endProgram(0);
    return false;
}

void setRecordPassphrase(std::string phrase) { passphraseStore() = std::move(phrase); }
const std::string& recordPassphrase() { return passphraseStore(); }

HashLimits interactiveHashLimits() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}
HashLimits minimumHashLimits() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }
void setHashLimits(HashLimits limits) { hashLimitsStore() = limits; }

std::optional<std::string> hashPassword(std::string_view typed) {
    // An empty password is stored as an empty string, without hashing.
    if (typed.empty()) return std::string();
    needSodium();
    char out[crypto_pwhash_STRBYTES];
    const HashLimits limits = hashLimitsStore();
    // A non-zero result, such as when memory runs short, gives nullopt rather than an unhashed
    // password.
    if (crypto_pwhash_str(out, typed.data(), typed.size(), limits.opsLimit, limits.memLimit) != 0)
        return std::nullopt;
    return std::string(out);
}

bool passwordMatches(std::string_view stored, std::string_view typed) {
    // When either side is empty they match only if both are.
    if (stored.empty() || typed.empty()) return stored.empty() && typed.empty();
    needSodium();
    // Copied so the stored hash is NUL-terminated for crypto_pwhash_str_verify.
    const std::string field(stored);
    return crypto_pwhash_str_verify(field.c_str(), typed.data(), typed.size()) == 0;
}

NameProblem playerNameProblem(std::string_view name) {
    if (name.empty()) return NameProblem::Empty;
    // Only the exact guest name is refused.
    if (name == kGuestName) return NameProblem::GuestName;
    for (unsigned char c : name) {
        // Control characters and the nine characters that file names cannot hold.
        if (c < 0x20 || c == 0x7F) return NameProblem::Character;
        if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return NameProblem::Character;
    }
    if (name.find("：") != std::string_view::npos) return NameProblem::Character;
    switch (platform::gbkMisfit(name)) {
        case platform::GbkMisfit::None:
            break;
        case platform::GbkMisfit::EmojiOrControl:
            return NameProblem::Character;
        case platform::GbkMisfit::Other:
            return NameProblem::Unsavable;
    }
    // The file name on disk is the UTF-8 name, never shorter than its GBK bytes.
    if (name.size() + kRecordNameExtra > kFileNameLimit) return NameProblem::TooLong;
    return NameProblem::None;
}

bool validPlayerName(std::string_view name) { return playerNameProblem(name) == NameProblem::None; }

// The name is followed directly by "jf.img" inside imageDir.
std::string recordPathFor(const std::string& name) { return globals().imageDir + "/" + name + "jf.img"; }

namespace {

bool writeRecord(const RecordFields& fields) {
    const auto text = buildRecordText(fields);
    if (!text) return false;
    // Written to g.recordPath, atomically and readable by the owner only.
    return platform::writeFileAtomically(globals().recordPath, sealRecord(*text, recordPassphrase()),
                                         platform::FileAccess::OwnerOnly);
}

}  // namespace

NewPlayer createPlayerRecord(const std::string& name, std::string_view typedPassword) {
    // Without its hash a player would be written later with no password at all.
    const auto stored = hashPassword(typedPassword);
    if (!stored) return NewPlayer::PasswordNotHashed;
    auto& g = globals();
    // The globals are set even when the write fails; the caller learns of it from
    // RecordNotWritten.
    g.loggedIn = 1;
    g.playerName = name;
    const bool written = writeRecord({name, *stored, kNewPlayerPoints, kNewPlayerPoints, kNewPlayerPoints});
    g.recordEastPoints = g.recordNorthPoints = g.recordWestPoints = kNewPlayerPoints;
    g.playerPassword = *stored;
    return written ? NewPlayer::Created : NewPlayer::RecordNotWritten;
}

bool loadPlayerRecord() {
    auto& g = globals();
    RecordFields fields;
    const auto bytes = platform::readWholeFile(g.recordPath);
    // A missing file, a wrong passphrase or malformed text all leave fields empty, and the record
    // globals are cleared to match.
    if (bytes) {
        if (const auto text = openRecord(*bytes, recordPassphrase())) fields = parseRecordText(*text);
    }
    g.recordName = fields.name;
    g.recordPassword = fields.password;
    g.recordEastPoints = fields.east;
    g.recordNorthPoints = fields.north;
    g.recordWestPoints = fields.west;
    // False only when the file could not be read and readingRefused reports that for its path; a
    // merely absent file still gives true.
    return bytes || !platform::readingRefused(g.recordPath);
}

bool writePlayerRecord() {
    const auto& g = globals();
    // Points come from seatPoints[1..3], not from the record fields loaded by loadPlayerRecord.
    return writeRecord({g.playerName, g.playerPassword, g.seatPoints[1], g.seatPoints[2], g.seatPoints[3]});
}

}  // namespace players
