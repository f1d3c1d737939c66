// What each background scheme, card back and sound effect means, as plain data: the pictures
// and colours a scheme puts on the window, the cloth, the portrait panel and the status bar,
// and the menu item it ticks. The presentation service puts this data on the widgets.
#pragma once

#include <optional>
#include <string>

#include "state/game_types.h"

namespace table {

constexpr lanvorn::Colour rgb(int red, int green, int blue) {
    return static_cast<lanvorn::Colour>(red) | static_cast<lanvorn::Colour>(green) << 8 |
           static_cast<lanvorn::Colour>(blue) << 16;
}
constexpr int redOf(lanvorn::Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(lanvorn::Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(lanvorn::Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// The fixed colours of the schemes.
inline constexpr lanvorn::Colour kScheme2StatusColour = rgb(231, 232, 217);
inline constexpr lanvorn::Colour kScheme3StatusColour = rgb(226, 236, 243);
inline constexpr lanvorn::Colour kScheme4FallbackColour = rgb(180, 150, 100);
inline constexpr lanvorn::Colour kScheme5FallbackColour = rgb(255, 255, 200);
inline constexpr lanvorn::Colour kScheme5WindowColour = rgb(128, 160, 128);   // backcolor empty
inline constexpr lanvorn::Colour kScheme5ZeroClothColour = rgb(219, 0, 201);  // zuobucolor 0
inline constexpr lanvorn::Colour kScheme5ClothColour = rgb(236, 236, 236);    // zuobucolor empty

struct PictureSource {
    enum class Kind { None, Builtin, File };
    Kind kind = Kind::None;
    std::string name;  // a built-in resource name, or a file path

    static PictureSource none() { return {}; }
    static PictureSource builtin(const char* resource) { return {Kind::Builtin, resource}; }
    static PictureSource file(std::string path) { return {Kind::File, std::move(path)}; }
    friend bool operator==(const PictureSource&, const PictureSource&) = default;
};

// The menu items of 背景换肤(&B.) by their names; schemeMenuItems[s-1] for schemes 1..4.
inline constexpr const char* schemeMenuItems[4] = {"淡淡清香(&1.)", "暖暖木纹(&2.)", "流行时尚(&3.)",
                                                   "自定义背景"};

struct SchemeLook {
    bool known = false;  // schemes 1..5; anything else changes only the fixed colours
    PictureSource windowPicture;
    std::optional<lanvorn::Colour> windowColour;  // nullopt: left as it is
    PictureSource clothPicture;
    std::optional<lanvorn::Colour> clothColour;  // nullopt: left as it is
    PictureSource panelPicture;
    std::optional<lanvorn::Colour> panelColour;   // nullopt: the panel's own default
    std::optional<lanvorn::Colour> statusColour;  // nullopt: the status bar's default colour
    int tickedItem = 0;                           // 1..4 ticks that scheme item, 0 none
};

// The look of scheme s; schemes 4 and 5 read their pictures and colours from game.ini.
SchemeLook schemeLook(int scheme, const std::string& iniPath, lanvorn::Colour defaultBackColour);

// The menu item of 牌面图案(&I) that a card back ticks: 22, 23, 25 have one; 24 and 26 tick
// none (empty text); any other design leaves the ticks (nullopt).
std::optional<std::string> cardBackMenuItem(int design);
// The three items of 牌面图案(&I), in menu order.
inline constexpr const char* cardBackMenuItems[3] = {"Orvinda(&1.)", "古典文化(&2.)", "绿色知己(&3.)"};

// The file of sound effect 1..9 inside the wav folder; empty for other numbers.
std::string soundEffectFile(int effect);

}  // namespace table
