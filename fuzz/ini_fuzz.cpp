// The INI layer: any file, then a sequence of reads, writes and deletions checked against a
// small model of what the file holds. Every accepted write reads back exactly; a refused write
// or deletion leaves the file's bytes as they were; no operation changes another key, also none
// the file held before (for the names of the list); a write leaves every other key of the file as
// it read; a line without '=' reads as an empty value, whatever the line before it holds.
//
// Input: two bytes of file length, the file's bytes, then operations: a kind byte and a section,
// a key and a value, each one length byte (high bit: a name from a small list) and its bytes.
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/files.h"
#include "platform/gbk.h"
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

// The file's lines as its reader sees them: a leading UTF-8 signature skipped, a NUL read as a
// blank, any line break ending a line.
std::vector<std::string> linesOf(const std::string& path) {
    std::string bytes = platform::readWholeFile(path, platform::kMaxIniBytes).value_or(std::string());
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        for (char& c : line)
            if (c == '\0') c = ' ';
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A line's section name (for a header) or key name (for a key line), in UTF-8; nothing for a
// line that means nothing to the reader or whose name GBK cannot decode.
struct LineName {
    bool header = false;
    std::optional<std::string> name;
    bool hasValue = false;
};

LineName nameOf(const std::string& line) {
    LineName out;
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return out;
    const char c = line[first];
    if (c == ';' || c == '#' || c == '=') return out;
    if (c == '[') {
        const auto close = line.find(']', first);
        if (close == std::string::npos) return out;
        out.header = true;
        out.name = platform::gbkToUtf8(trimmed(line.substr(first + 1, close - first - 1)));
        return out;
    }
    const auto equals = line.find('=', first);
    out.hasValue = equals != std::string::npos;
    out.name = platform::gbkToUtf8(trimmed(line.substr(first, equals - first)));
    return out;
}

// A key whose first line has no '=' reads as an empty value.
void checkKeyOnlyLines(const std::string& path) {
    platform::IniDocument doc;
    doc.load(path);
    std::optional<std::string> section;  // none before the first header or after one GBK cannot decode
    std::set<Key> seen;
    for (const auto& line : linesOf(path)) {
        const LineName found = nameOf(line);
        if (found.header) {
            section = found.name && !found.name->empty() ? found.name : std::nullopt;
            continue;
        }
        if (!found.name || found.name->empty() || !section) continue;
        if (seen.insert({normal(*section), normal(*found.name)}).second && !found.hasValue)
            fuzz::check(doc.value(*section, *found.name).empty(), "a key without '=' reads a value",
                        *found.name);
    }
}

// What every key of every section of the file reads, by the names as the reader folds them.
std::map<Key, std::string> fileValues(const std::string& path) {
    std::set<std::string> sections;
    for (const auto& line : linesOf(path)) {
        const LineName found = nameOf(line);
        if (found.header && found.name && !found.name->empty()) sections.insert(*found.name);
    }
    platform::IniDocument doc;
    doc.load(path);
    std::map<Key, std::string> values;
    for (const auto& section : sections)
        for (const auto& key : platform::iniKeys(path, section))
            values[{normal(section), normal(key)}] = doc.value(section, key);
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string path = fuzz::scratchFolder() + "/game.ini";
    const std::string file = in.bytes(in.u16() % 4096);
    if (!platform::writeFileAtomically(path, file)) fuzz::fail("cannot write the scratch file");
    checkKeyOnlyLines(path);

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
            auto fileBefore = fileValues(path);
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
                // So does every other key of the file, and no key comes or goes but the written one.
                auto fileAfter = fileValues(path);
                fileBefore.erase(name);
                fileAfter.erase(name);
                fuzz::check(fileAfter == fileBefore, "a write changed another key of the file", key);
                checkKeyOnlyLines(path);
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
