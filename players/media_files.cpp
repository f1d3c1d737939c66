// Listing the music and back folders, and keeping [musicid].
#include "players/media_files.h"

#include <algorithm>
#include <filesystem>

#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "table/game_settings.h"

namespace players {

namespace {

// Lowercases byte by byte with std::tolower.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The regular files of a folder by name (none when the folder is missing).
std::vector<std::string> filesByName(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads never throw: a missing folder or a read error just ends the loop,
    // and entries whose type can't be read are skipped.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    // Sorted bytewise, so the listing order and the first match in findBackPicture don't depend on
    // the directory's order.
    std::sort(names.begin(), names.end());
    return names;
}

bool isPictureName(const std::string& name) {
    const std::string l = lower(name);
    // size > 4 leaves out a bare ".bmp" with no name before it.
    return name.size() > 4 && (endsWith(l, ".bmp") || endsWith(l, ".jpg") || endsWith(l, ".gif"));
}

std::string musicKey(int n) { return std::string(table::ini::musicKeyPrefix) + std::to_string(n); }

}  // namespace

bool listableName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        // Any control byte or DEL rejects the name; what is left must also fit GBK.
        if (c < 0x20 || c == 0x7F) return false;
    }
    return platform::fitsGbk(name);
}

std::vector<std::string> listedMusicFiles(const std::string& folder) {
    std::vector<std::string> midi;
    for (const std::string& name : filesByName(folder)) {
        if (name.size() > 4 && endsWith(lower(name), ".mid")) midi.push_back(name);
        // The limit counts .mid names before unlistable ones are dropped, so fewer than the limit
        // may come back.
        if (static_cast<int>(midi.size()) == kListedFileLimit) break;
    }
    std::erase_if(midi, [](const std::string& name) { return !listableName(name); });
    return midi;
}

std::vector<BackPicture> listedBackPictures(const std::string& folder) {
    std::vector<std::string> names = filesByName(folder);
    // Here the limit cuts all files before the picture filter, unlike the music list, which counts
    // only .mid names.
    if (names.size() > static_cast<std::size_t>(kListedFileLimit)) names.resize(kListedFileLimit);
    std::vector<BackPicture> pictures;
    for (const std::string& name : names) {
        if (isPictureName(name) && listableName(name))
            pictures.push_back({name.substr(0, name.size() - 4), name});
    }
    return pictures;
}

std::string findBackPicture(const std::string& folder, const std::string& item) {
    for (const std::string& name : filesByName(folder)) {
        const auto dot = name.rfind('.');
        // Matches a name whose last dot comes right after the item: "sea" matches "sea.jpg" but
        // not "seaside.jpg" or "sea.x.jpg". With both "sea.bmp" and "sea.jpg", the sorted order
        // returns "sea.bmp".
        if (dot != item.size() || name.compare(0, dot, item) != 0 || !isPictureName(name)) continue;
        return name;
    }
    return {};
}

bool updateMusicList(const std::string& iniPath, const std::string& path, bool add) {
    const char* section = table::ini::musicList;
    if (add) {
        // Adding writes the path into the first empty key from 1 to kMusicKeyCount; it returns
        // false when every key is used.
        for (int n = 1; n <= kMusicKeyCount; ++n) {
            if (platform::readIni(iniPath, section, musicKey(n)).empty())
                return platform::writeIni(iniPath, section, musicKey(n), path);
        }
        return false;
    }
    std::vector<std::string> entries;
    // Removing reads the keys only up to the first empty one.
    for (int n = 1; n <= kMusicKeyCount; ++n) {
        std::string entry = platform::readIni(iniPath, section, musicKey(n));
        if (entry.empty()) break;
        entries.push_back(std::move(entry));
    }
    const auto found = std::find(entries.begin(), entries.end(), path);
    // A path not in the list returns false and changes nothing; of duplicates, only the first is
    // removed.
    if (found == entries.end()) return false;
    // Later entries move down one key; the last key goes.
    for (auto n = static_cast<int>(found - entries.begin()) + 1; n < static_cast<int>(entries.size()); ++n) {
        if (!platform::writeIni(iniPath, section, musicKey(n), entries[static_cast<std::size_t>(n)]))
            return false;
    }
    return platform::deleteIniKey(iniPath, section, musicKey(static_cast<int>(entries.size())));
}

}  // namespace players
