// The machine-wide settings file game.ini in the program folder: its sections and keys, the
// defaults that start-up writes, and the readers of the music list and the timing defaults.
// Every value is text; a missing key reads as empty.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/game_types.h"

namespace table {

namespace ini {
// [backimage]
inline constexpr const char* backImage = "backimage";
inline constexpr const char* scheme = "backimagefangan";
inline constexpr const char* windowColour = "backcolor";
inline constexpr const char* clothColour = "zuobucolor";
// [backdinyi]: the custom scheme
inline constexpr const char* customScheme = "backdinyi";
inline constexpr const char* customWindowPicture = "backimage1";
inline constexpr const char* customClothPicture = "backimage2";
inline constexpr const char* customStatusColour = "zttcolor";
// [musicid] music1 .. music50
inline constexpr const char* musicList = "musicid";
inline constexpr const char* musicKeyPrefix = "music";
// [backmusic]
inline constexpr const char* backMusic = "backmusic";
inline constexpr const char* musicOn = "play";
inline constexpr const char* musicWhileDealing = "xiuxiplay";
// [flash]
inline constexpr const char* flash = "flash";
inline constexpr const char* animatedDealing = "flashfapai";
// [feedback]: the installation's feedback address (not shipped with a value)
inline constexpr const char* feedback = "feedback";
inline constexpr const char* feedbackMail = "mailto";
}  // namespace ini

// The defaults that a first start writes for scheme 5: blue window, blue-green cloth.
inline constexpr lanvorn::Colour kFirstStartWindowColour = 16711680;  // red 0, green 0, blue 255
inline constexpr lanvorn::Colour kFirstStartClothColour = 12607488;   // red 0, green 96, blue 192

inline constexpr int kMusicScanLimit = 50;    // keys written by the first-start scan
inline constexpr int kMusicGatherLimit = 20;  // entries the music service plays from

// gameIniPath, wavDir, backDir, musicDir and imageDir under the program folder.
void buildPaths(const std::string& programFolder);

// The stored background scheme 1..5; an empty value writes scheme 1 with its two colours, any
// other value outside 1..5 gives 1 and stays in the file.
int loadBackgroundSchemeSetting(const std::string& iniPath);

// The MIDI files of a folder (names ending ".mid" in any case), by name, at most `limit`.
std::vector<std::string> listMidiFiles(const std::string& folder, int limit);
// When music1 is empty: writes music1.. for the MIDI files of the music folder (at most 50).
// Returns the number of keys written.
int scanMusicFolder(const std::string& iniPath, const std::string& musicFolder);

struct MusicOptions {
    lanvorn::Flag backgroundMusicOn = 0;
    lanvorn::Flag musicWhileDealingOnly = 0;
};
// [backmusic]: an empty play writes play "1" and xiuxiplay "0".
MusicOptions loadMusicOptions(const std::string& iniPath);

// [flash] flashfapai: empty writes "0"; only "1" switches animated dealing on.
lanvorn::Flag loadAnimatedDealing(const std::string& iniPath);

struct TimingOverrides {
    std::optional<int> dealInterval = std::nullopt;
    std::optional<int> cardMoveDelay = std::nullopt;
    std::optional<int> thinkDelay = std::nullopt;
    std::optional<int> beatenViewTime = std::nullopt;
    std::optional<int> wonCardsToWin = std::nullopt;
};
// Sets animatedDealing and the timing globals; a value not given takes its default
// (the named timings and winning count); won cards outside 10..20 take the default.
void setTimingDefaults(lanvorn::Flag animated, const TimingOverrides& given = {});

// The music list for playing: music1, music2, ... up to the first empty key, at most `limit`.
std::vector<std::string> gatherMusicList(const std::string& iniPath, int limit = kMusicGatherLimit);

// The feedback mail address of this installation; empty when none is set.
std::string feedbackAddress(const std::string& iniPath);

}  // namespace table
