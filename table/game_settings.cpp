// Reading game.ini at start-up and writing the defaults it lacks.
#include "table/game_settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "state/global_state.h"
#include "state/table_timings.h"

namespace table {

using lanvorn::globals;

// Only joins strings with "/"; no folder is checked or created here.
void buildPaths(const std::string& programFolder) {
    auto& g = globals();
    g.gameIniPath = programFolder + "/game.ini";
    g.wavDir = programFolder + "/wav";
    g.backDir = programFolder + "/back";
    g.musicDir = programFolder + "/music";
    g.imageDir = programFolder + "/image";
}

int loadBackgroundSchemeSetting(const std::string& iniPath) {
    // An empty value is taken as a first start, so the scheme and both colours are written
    // together and later reads find all three.
    const std::string stored = platform::readIni(iniPath, ini::backImage, ini::scheme);
    if (stored.empty()) {
        platform::writeIni(iniPath, ini::backImage, ini::scheme, "1");
        platform::writeIni(iniPath, ini::backImage, ini::windowColour,
                           std::to_string(kFirstStartWindowColour));
        platform::writeIni(iniPath, ini::backImage, ini::clothColour, std::to_string(kFirstStartClothColour));
        return 1;
    }
    const int s = platform::textToInt(stored);
    // A stored value outside 1..5 is not rewritten: "7" returns 1 while the file keeps 7.
    return s >= 1 && s <= 5 ? s : 1;
}

std::vector<std::string> listMidiFiles(const std::string& folder, int limit) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads do not throw. A missing or unreadable folder, or an error while
    // stepping, ends the loop with the names found so far, which are still sorted and returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        // At least one character must come before the four-character extension, so a file named
        // just ".mid" is skipped.
        if (name.size() < 5) continue;
        std::string ext = name.substr(name.size() - 4);
        // Only the extension is lower-cased, so "Song.MID" matches while the stored name keeps its
        // case.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".mid") names.push_back(name);
    }
    // Directory order is arbitrary on this system; by name is what a player sees in a folder.
    std::sort(names.begin(), names.end());
    // A negative limit means no limit. scanMusicFolder passes -1 and applies its own cap after the
    // GBK filter.
    if (limit >= 0 && names.size() > static_cast<std::size_t>(limit))
        names.resize(static_cast<std::size_t>(limit));
    return names;
}

int scanMusicFolder(const std::string& iniPath, const std::string& musicFolder) {
    auto& g = globals();
    // A present music1 means the list has been written before. The scan then returns 0 and leaves
    // musicScanNames and musicScanIndex as they were.
    if (!platform::readIni(iniPath, ini::musicList, std::string(ini::musicKeyPrefix) + "1").empty()) return 0;
    g.musicScanNames.clear();
    g.musicScanIndex = 0;
    // Names that game.ini (GBK) cannot hold are passed over, so the list keeps no gap.
    for (const std::string& name : listMidiFiles(musicFolder, -1)) {
        // The cap counts keys written, not files seen, so skipped names do not use up the 50.
        if (g.musicScanIndex >= kMusicScanLimit) break;
        const std::string path = musicFolder + "/" + name;
        if (!platform::fitsGbk(path)) continue;
        // Index 0 writes music1, so the keys run without gaps, which gatherMusicList needs because
        // it stops at the first empty key.
        const std::string key = std::string(ini::musicKeyPrefix) + std::to_string(g.musicScanIndex + 1);
        // A failed write stops the scan. The keys already written stay, and the returned count
        // matches them.
        if (!platform::writeIni(iniPath, ini::musicList, key, path)) break;
        g.musicScanNames.push_back(name);
        ++g.musicScanIndex;
    }
    return g.musicScanIndex;
}

MusicOptions loadMusicOptions(const std::string& iniPath) {
    std::string play = platform::readIni(iniPath, ini::backMusic, ini::musicOn);
    if (play.empty()) {
        platform::writeIni(iniPath, ini::backMusic, ini::musicOn, "1");
        platform::writeIni(iniPath, ini::backMusic, ini::musicWhileDealing, "0");
        play = "1";
    }
    MusicOptions options;
    // play is compared as a number within 1e-7 of 1. When music is on, xiuxiplay is not read and
    // musicWhileDealingOnly stays 0, so the two flags are never both 1.
    if (std::fabs(platform::textToNumber(play) - 1.0) <= 1e-7) {
        options.backgroundMusicOn = 1;
    } else {
        options.musicWhileDealingOnly =
            platform::readIni(iniPath, ini::backMusic, ini::musicWhileDealing) == "1" ? 1 : 0;
    }
    return options;
}

lanvorn::Flag loadAnimatedDealing(const std::string& iniPath) {
    const std::string stored = platform::readIni(iniPath, ini::flash, ini::animatedDealing);
    if (stored.empty()) {
        platform::writeIni(iniPath, ini::flash, ini::animatedDealing, "0");
        return 0;
    }
    // This is a text comparison, unlike play, so only exactly "1" counts.
    return stored == "1" ? 1 : 0;
}

void setTimingDefaults(lanvorn::Flag animated, const TimingOverrides& given) {
    auto& g = globals();
    g.animatedDealing = animated;
    g.dealInterval = static_cast<std::int16_t>(given.dealInterval.value_or(lanvorn::kDealTickMs));
    g.cardMoveDelay = given.cardMoveDelay.value_or(lanvorn::kCardMoveMs);
    g.thinkDelay = given.thinkDelay.value_or(lanvorn::kThinkingMs);
    g.beatenViewTime = given.beatenViewTime.value_or(lanvorn::kBeatenPileViewMs);
    // Only the winning count is range-checked. A given 25 becomes the default and a given 15 stays
    // 15, while the timings are taken as given.
    const int won = given.wonCardsToWin.value_or(lanvorn::kDefaultWonCardsToWin);
    g.wonCardsToWin =
        static_cast<std::int16_t>(won >= 10 && won <= 20 ? won : lanvorn::kDefaultWonCardsToWin);
}

std::vector<std::string> gatherMusicList(const std::string& iniPath, int limit) {
    std::vector<std::string> list;
    for (int i = 1; i <= limit; ++i) {
        std::string entry =
            platform::readIni(iniPath, ini::musicList, std::string(ini::musicKeyPrefix) + std::to_string(i));
        // A gap in the numbering hides every later entry. A limit of 0 or less returns an empty
        // list.
        if (entry.empty()) break;
        list.push_back(std::move(entry));
    }
    return list;
}

std::string feedbackAddress(const std::string& iniPath) {
    // An empty string here means no address is set.
    return platform::readIni(iniPath, ini::feedback, ini::feedbackMail);
}

}  // namespace table
