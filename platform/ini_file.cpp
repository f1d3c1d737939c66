// INI files read and written key by key, the way the Windows profile functions behave.
//
// SimpleIni holds the file in its GBK bytes: names and values are converted at this boundary
// only. A value with a damaged byte then reads as empty (as a missing key does) without taking
// the rest of the file with it, and a write keeps every other line's bytes as they were.
//
// Decisions on odd content, matching the profile functions where it matters to the game:
// - sections and keys compare without regard to ASCII case; a write keeps the stored spelling;
// - blanks around names and values are dropped on read; quotes are kept as part of the value;
// - a write stores a value exactly or refuses it (blanks at its ends, a line break, a NUL), so
//   whatever was written reads back the same;
// - a file above the INI size limit (or no regular file) reads as empty and is never replaced;
// - a line without '=' is a key with an empty value;
// - a write changes only the lines of its key (IniLines): every other byte stays as it was, so a
//   rewrite never makes a file grow by itself, and a save that would make the file larger than
//   the reader takes is refused;
// - an unclosed "[section" line and a line "=value" mean nothing and are kept as comments;
// - lines starting with ';' or '#' are comments and survive a write when a key or section follows;
// - a key that appears twice reads as its first value; a write replaces all of them.
#include "platform/ini_file.h"

// The bytes stay GBK inside SimpleIni; it must not try any conversion of its own. Debian's
// header keeps the template bodies behind SI_IMPLEMENTATION; this file instantiates what it uses.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <atomic>
#include <optional>

#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini_lines.h"

namespace platform {

namespace {

using GbkIni = CSimpleIniTempl<char, GbkNoCase, SI_ConvertA<char>>;

std::atomic<std::size_t> fileReads{0};
std::atomic<std::size_t> failedSaves{0};

}  // namespace

// Load with duplicate keys kept, so the first one can win and none is lost on a write.
class IniData {
  public:
    IniData() : ini_(/*isUtf8=*/false, /*multiKey=*/true, /*multiLine=*/false) {
        ini_.SetSpaces(false);
        ini_.SetQuotes(false);
        ini_.SetAllowKeyOnly(true);
    }

    // False when the file exists but cannot be read (a write must not replace it then).
    bool load(const std::string& path) {
        if (!fileExists(path)) return true;
        ++fileReads;
        auto bytes = readWholeFile(path, kMaxIniBytes);
        if (!bytes) return false;
        const std::string text = defuse(*bytes);
        if (ini_.LoadData(text.data(), text.size()) < 0) return false;
        bytes_ = std::move(*bytes);
        return true;
    }

    std::optional<std::string> first(const std::string& section, const std::string& key) const {
        GbkIni::TNamesDepend values;
        if (!ini_.GetAllValues(section.c_str(), key.c_str(), values) || values.empty()) return std::nullopt;
        values.sort(GbkIni::Entry::LoadOrder());
        return std::string(values.front().pItem);
    }

    // The key's spelling as stored (a write keeps it), or the given one for a new key.
    std::string storedKey(const std::string& section, const std::string& key) const {
        GbkIni::TNamesDepend names;
        ini_.GetAllKeys(section.c_str(), names);
        const GbkIni::Entry::KeyOrder less;
        const GbkIni::Entry wanted(key.c_str());
        for (const auto& entry : names)
            if (!less(entry, wanted) && !less(wanted, entry)) return entry.pItem;
        return key;
    }

    const GbkIni& raw() const { return ini_; }

    // Both the reader's view and the file's lines take the change.
    bool set(const std::string& section, const std::string& key, const std::string& value) {
        // Force-replace: every copy of a duplicated key goes, the new value takes the first one's place.
        const std::string stored = storedKey(section, key);
        if (ini_.SetValue(section.c_str(), stored.c_str(), value.c_str(), nullptr, true) < 0) return false;
        lines().set(section, key, value);
        return true;
    }

    void remove(const std::string& section, const std::string& key) {
        ini_.Delete(section.c_str(), key.c_str());
        lines().remove(section, key);
    }

    // A file the reader would refuse is never written: the old one stays.
    bool save(const std::string& path, FileAccess access = FileAccess::Shared) {
        const std::string out = lines_ ? lines_->bytes() : bytes_;
        if (out.size() <= kMaxIniBytes && writeFileAtomically(path, out, access)) return true;
        ++failedSaves;
        return false;
    }

  private:
    // Lines SimpleIni would misread become comments, so they mean nothing (as for the profile
    // functions) and still survive a write: an unclosed "[section" would otherwise swallow the
    // next line into a section name that holds a line break, and a line "=value" would vanish.
    // A NUL byte would end the parse and lose the rest of the file on the next write; it reads as a blank.
    // A key line without '=' gets one: SimpleIni would give it the value of the key line before it.
    // Only the reader's copy changes; the file's own bytes are kept for a write.
    static std::string defuse(const std::string& bytes) {
        std::string out;
        out.reserve(bytes.size() + 16);
        std::size_t at = 0;
        // The reader skips a UTF-8 signature: the first line is judged without it.
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            out.append(bytes, 0, 3);
            at = 3;
        }
        while (at < bytes.size()) {
            std::size_t end = bytes.find_first_of("\r\n", at);
            if (end == std::string::npos) end = bytes.size();
            std::string line = bytes.substr(at, end - at);
            std::replace(line.begin(), line.end(), '\0', ' ');
            const std::size_t first = line.find_first_not_of(" \t");
            bool meaningless = false;
            bool keyOnly = false;
            if (first != std::string::npos) {
                const char c = line[first];
                const bool unclosedSection = c == '[' && line.find(']', first) == std::string::npos;
                meaningless = unclosedSection || c == '=';
                keyOnly = c != '[' && c != '=' && c != ';' && c != '#' &&
                          line.find('=', first) == std::string::npos;
            }
            if (meaningless) {
                out.append(line, 0, first);
                out += ';';
                out.append(line, first, std::string::npos);
            } else {
                out += line;
                if (keyOnly) out += '=';
            }
            // Keep the line break as it was.
            while (end < bytes.size() && (bytes[end] == '\r' || bytes[end] == '\n')) {
                out += bytes[end];
                ++end;
                if (bytes[end - 1] == '\n') break;
            }
            at = end;
        }
        return out;
    }

    // The file's lines are laid out only for a write; a read needs the reader's view alone.
    IniLines& lines() {
        if (!lines_) lines_.emplace(bytes_);
        return *lines_;
    }

    GbkIni ini_;
    std::string bytes_;
    std::optional<IniLines> lines_;
};

namespace {

// A name or value that would change the file's structure (a line break, or a name that would
// read back as something else) is refused, so typed text can never add keys or sections. A NUL
// would end the name or value early (and "Speed\0x" would write Speed).
bool hasLineBreakOrNul(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

bool validSection(const std::string& gbk) {
    return !gbk.empty() && !hasLineBreakOrNul(gbk) && gbk.find(']') == std::string::npos;
}

bool validKey(const std::string& gbk) {
    if (gbk.empty() || hasLineBreakOrNul(gbk) || gbk.find('=') != std::string::npos) return false;
    const char c = gbk.front();
    return c != '[' && c != ';' && c != '#';
}

// Blanks around names are not part of them (the file's parser drops them too).
std::string trimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

struct GbkNames {
    std::string section;
    std::string key;
};

// A value is stored exactly as given or not at all: blanks at either end would not read back
// (the reader drops them), nor would a line break or a NUL.
bool validValue(const std::string& gbk) {
    if (hasLineBreakOrNul(gbk)) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return gbk.empty() || (!blank(gbk.front()) && !blank(gbk.back()));
}

std::optional<GbkNames> toGbkNames(const std::string& section, const std::string& key) {
    auto gbkSection = utf8ToGbk(trimBlanks(section));
    auto gbkKey = utf8ToGbk(trimBlanks(key));
    if (!gbkSection || !gbkKey || !validSection(*gbkSection) || !validKey(*gbkKey)) return std::nullopt;
    return GbkNames{std::move(*gbkSection), std::move(*gbkKey)};
}

}  // namespace

IniDocument::IniDocument() : data_(std::make_unique<IniData>()) {}
IniDocument::~IniDocument() = default;

bool IniDocument::load(const std::string& path) {
    data_ = std::make_unique<IniData>();
    loaded_ = data_->load(path);
    if (!loaded_) data_ = std::make_unique<IniData>();
    return loaded_;
}

std::string IniDocument::value(const std::string& section, const std::string& key) const {
    const auto names = toGbkNames(section, key);
    if (!names) return {};
    const auto value = data_->first(names->section, names->key);
    if (!value) return {};
    return gbkToUtf8(*value).value_or(std::string());
}

bool IniDocument::setValue(const std::string& section, const std::string& key, const std::string& value) {
    const auto names = toGbkNames(section, key);
    const auto gbkValue = utf8ToGbk(value);
    if (!names || !gbkValue || !validValue(*gbkValue)) return false;
    return data_->set(names->section, names->key, *gbkValue);
}

bool IniDocument::save(const std::string& path, FileAccess access) {
    if (loaded_) return data_->save(path, access);
    ++failedSaves;
    return false;
}

std::size_t iniFileReads() { return fileReads; }
std::size_t iniSavesFailed() { return failedSaves; }

std::string readIni(const std::string& path, const std::string& section, const std::string& key) {
    if (!toGbkNames(section, key)) return {};
    IniDocument doc;
    if (!doc.load(path)) return {};
    return doc.value(section, key);
}

bool iniValueAccepted(const std::string& section, const std::string& key, const std::string& value) {
    const auto gbkValue = utf8ToGbk(value);
    return toGbkNames(section, key) && gbkValue && validValue(*gbkValue);
}

bool writeIni(const std::string& path, const std::string& section, const std::string& key,
              const std::string& value, FileAccess access) {
    if (!iniValueAccepted(section, key, value)) return false;
    IniDocument doc;
    doc.load(path);
    return doc.setValue(section, key, value) && doc.save(path, access);
}

bool iniWritable(const std::string& path) {
    if (!canReplaceFile(path)) return false;
    IniData data;
    return data.load(path);
}

std::vector<std::string> iniKeys(const std::string& path, const std::string& section) {
    std::vector<std::string> keys;
    const auto gbkSection = utf8ToGbk(trimBlanks(section));
    if (!gbkSection || !validSection(*gbkSection)) return keys;
    IniData data;
    if (!data.load(path)) return keys;
    GbkIni::TNamesDepend names;
    if (!data.raw().GetAllKeys(gbkSection->c_str(), names)) return keys;
    // GetAllKeys gives a duplicated key once; file order is load order.
    names.sort(GbkIni::Entry::LoadOrder());
    for (const auto& entry : names) {
        // A key name GBK cannot decode cannot be asked for either; leave it out.
        if (auto utf8 = gbkToUtf8(entry.pItem)) keys.push_back(std::move(*utf8));
    }
    return keys;
}

bool deleteIniKey(const std::string& path, const std::string& section, const std::string& key) {
    const auto names = toGbkNames(section, key);
    if (!names) return false;
    IniData data;
    if (!data.load(path)) {
        ++failedSaves;
        return false;
    }
    // Nothing to remove: leave the file (and a missing file) as it is.
    if (!data.first(names->section, names->key)) return true;
    data.remove(names->section, names->key);
    return data.save(path);
}

}  // namespace platform
