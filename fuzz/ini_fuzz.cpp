// The INI layer: any file, then a sequence of reads, writes and deletions checked against a
// small model of what the file holds. Every accepted write reads back exactly; a refused write
// or deletion leaves the file's bytes as they were; no operation changes another key, also none
// the file held before (for the names of the list).
//
// Input: two bytes of file length, the file's bytes, then operations: a kind byte and a section,
// a key and a value, each one length byte (high bit: a name from a small list) and its bytes.
#include <map>
#include <optional>
#include <utility>

#include "fuzz/fuzz_input.h"
#include "platform/files.h"
#include "platform/ini_file.h"

namespace {

// Names that collide in case, in GBK second bytes (丄 81 41 / 乤 81 61), with blanks and with the
// game's own sections.
const char* const kNames[] = {"backimage", "BackImage", "musicid", "music1", "play", "a", "A",     "丄",
                              "乤",        "名单",      " a",      "b ",     "k",    "K", "flash", "x"};

std::string field(fuzz::Input& in) {
    const std::uint8_t head = in.byte();
    if (head & 0x80) return kNames[head % (sizeof kNames / sizeof *kNames)];
    return in.bytes(head % 24);
}

// The model names a key as the reader does: blanks at the ends dropped, ASCII letters folded
// (in UTF-8 an ASCII byte is always a whole character).
std::string normal(const std::string& name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::string out = name.substr(first, name.find_last_not_of(" \t") - first + 1);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool plainAscii(const std::string& text, bool name) {
    for (char c : text)
        if (c < 0x21 || c > 0x7e || (name && std::string_view("=[];#").find(c) != std::string_view::npos))
            return false;
    return true;
}

using Key = std::pair<std::string, std::string>;

// What each pair of listed names reads, by the names as the reader folds them.
std::map<Key, std::string> namedValues(const std::string& path) {
    std::map<Key, std::string> values;
    platform::IniDocument doc;
    doc.load(path);
    for (const char* section : kNames)
        for (const char* key : kNames) values[{normal(section), normal(key)}] = doc.value(section, key);
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string path = fuzz::scratchFolder() + "/game.ini";
    const std::string file = in.bytes(in.u16() % 4096);
    if (!platform::writeFileAtomically(path, file)) fuzz::fail("cannot write the scratch file");

    std::map<Key, std::string> model;  // what the model knows a key holds
    const auto checkModel = [&](const char* after) {
        for (const auto& [key, value] : model)
            fuzz::check(platform::readIni(path, key.first, key.second) == value, after, key.second);
    };

    for (int op = 0; op < 12 && !in.empty(); ++op) {
        const std::uint8_t kind = in.byte() % 4;
        const std::string section = field(in);
        const std::string key = field(in);
        const std::string value = kind == 0 ? field(in) : std::string();
        const Key name{normal(section), normal(key)};
        const auto before = platform::readWholeFile(path, platform::kMaxIniBytes);

        if (kind == 0) {
            const auto others = namedValues(path);
            const bool ok = platform::writeIni(path, section, key, value);
            if (ok) {
                fuzz::check(platform::readIni(path, section, key) == value, "a write does not read back",
                            value);
                model[name] = value;
                // Every other key of the listed names reads as it did before.
                const auto after = namedValues(path);
                for (const auto& [other, was] : others)
                    if (other != name)
                        fuzz::check(after.at(other) == was, "a write changed another key", other.second);
            } else {
                fuzz::check(platform::readWholeFile(path, platform::kMaxIniBytes) == before,
                            "a refused write changed the file");
                // Plain names and values of printable ASCII are never refused.
                fuzz::check(!(plainAscii(section, true) && plainAscii(key, true) &&
                              plainAscii(value, false) && !section.empty() && !key.empty()),
                            "a plain write was refused", section + "/" + key + "=" + value);
            }
            checkModel("a write changed another key");
        } else if (kind == 1) {
            const bool ok = platform::deleteIniKey(path, section, key);
            if (ok) {
                fuzz::check(platform::readIni(path, section, key).empty(), "a deleted key still reads");
                model[name] = "";
            } else {
                fuzz::check(platform::readWholeFile(path, platform::kMaxIniBytes) == before,
                            "a refused deletion changed the file");
            }
            checkModel("a deletion changed another key");
        } else if (kind == 2) {
            const std::string got = platform::readIni(path, section, key);
            if (const auto known = model.find(name); known != model.end())
                fuzz::check(got == known->second, "a read disagrees with the model", key);
        } else {
            // Every key the model knows with a value is listed in its section.
            const auto keys = platform::iniKeys(path, section);
            for (const auto& [known, value] : model) {
                if (known.first != normal(section) || value.empty()) continue;
                bool listed = false;
                for (const auto& k : keys) listed = listed || normal(k) == known.second;
                fuzz::check(listed, "a key with a value is not listed", known.second);
            }
        }
    }
    return 0;
}
