// The player record image/<name>jf.img: the plain text of name, password field and the points
// of the three seats, sealed with libsodium's secretbox under the installation's record pass
// phrase. The password field holds an Argon2id string (empty: no password), never the password.
// The Qt-free half of the players' part: the rule engine's record writer ends here too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace players {

// --- Plain text ---

struct RecordFields {
    std::string name;      // UTF-8
    std::string password;  // the stored password field
    std::int32_t east = 0;
    std::int32_t north = 0;
    std::int32_t west = 0;
};

// The GBK bytes of a record: name, "密码：", password, "东家：", east, "北家：", north, "西家：", west.
// nullopt when the name or the password field has no GBK form.
std::optional<std::string> buildRecordText(const RecordFields& fields);
// Reads the GBK text of a record. Text after a zero byte is ignored; a missing marker, or the
// markers out of order, give an empty name and password and 0 for each seat.
RecordFields parseRecordText(std::string_view text);

// --- Sealing ---

// A random nonce followed by the secretbox of the text, under a key derived from the pass phrase.
std::string sealRecord(std::string_view text, std::string_view passphrase);
// nullopt when the bytes were not sealed under this pass phrase, or were changed since.
std::optional<std::string> openRecord(std::string_view bytes, std::string_view passphrase);

// --- The record pass phrase (deploy.ini beside the executable, [record] passphrase) ---

inline constexpr std::size_t kPassphraseLength = 11;
// 11 characters, each a-z or 0-9.
bool validPassphrase(std::string_view phrase);
// Reads and keeps the pass phrase; false (and nothing kept) when missing or malformed.
bool loadRecordPassphrase(const std::string& deployIniPath);
// Loads the pass phrase or ends the program with a message box that says why.
bool requireRecordPassphrase(const std::string& deployIniPath);
void setRecordPassphrase(std::string phrase);
const std::string& recordPassphrase();

// --- Passwords ---

// The Argon2id work limits; the game uses libsodium's interactive limits, tests the minimum.
struct HashLimits {
    unsigned long long opsLimit;
    std::size_t memLimit;
};
HashLimits interactiveHashLimits();
HashLimits minimumHashLimits();
void setHashLimits(HashLimits limits);
// The stored form of a typed password: empty stays empty, anything else an Argon2id string;
// nullopt when the hash cannot be made (it needs tens of megabytes: memory may run out).
std::optional<std::string> hashPassword(std::string_view typed);
// Whether a typed password matches a stored field; an empty field matches only an empty text.
bool passwordMatches(std::string_view stored, std::string_view typed);

// --- Names ---

// Why a name cannot be a player's name, if it cannot.
enum class NameProblem {
    None,
    Empty,
    Character,  // \ / : * ? " < > |, "：", a control character or an emoji
    Unsavable,  // other writing that GBK, and so the record and the list, cannot hold
    TooLong,    // too long for its file names
    GuestName,  // the guest's name
};
NameProblem playerNameProblem(std::string_view name);
// A name the login can use for a record and a profile.
bool validPlayerName(std::string_view name);

// --- The account globals ---

// imageDir + "/" + name + "jf.img".
std::string recordPathFor(const std::string& name);
enum class NewPlayer {
    Created,
    RecordNotWritten,   // logged in all the same; later writes try again
    PasswordNotHashed,  // nothing done: no login, no record
};
// Makes the typed name a new registered player with 888 per seat; the password is hashed here.
NewPlayer createPlayerRecord(const std::string& name, std::string_view typedPassword);
// Reads the record at recordPath into recordName, recordPassword and the record points. A
// damaged record reads as an empty name and password and 0 points. False when the file is there
// but this user may not read it (the fields are emptied the same way).
bool loadPlayerRecord();
// Rewrites the record from playerName, playerPassword and seatPoints; false when it failed.
bool writePlayerRecord();

}  // namespace players
