// The files the settings dialogs list from the program's folders and the music list they keep:
// names a player can see and game.ini can hold (no control characters, text GBK can hold), in
// name order, since this system gives directory entries in no order of its own.
#pragma once

#include <string>
#include <vector>

namespace players {

inline constexpr int kListedFileLimit = 30;  // files each dialog lists from its folder
inline constexpr int kMusicKeyCount = 50;    // music1 .. music50
inline constexpr int kShownMusicKeys = 40;   // music1 .. music40 shown by the sound dialog

// True for a file name the dialogs may list: valid text, no control characters, fits GBK.
bool listableName(const std::string& name);

// The MIDI files (*.mid, any case) of a folder: the first 30 by name, listable ones only.
std::vector<std::string> listedMusicFiles(const std::string& folder);

// A picture of the back folder as the appearance dialog lists it.
struct BackPicture {
    std::string item;  // the name less its last four characters ("photo" for photo.JPG)
    std::string file;  // the file's name
    friend bool operator==(const BackPicture&, const BackPicture&) = default;
};
// The first 30 files of the folder by name; of those the listable BMP, JPEG and GIF files
// (.bmp, .jpg, .gif in any case).
std::vector<BackPicture> listedBackPictures(const std::string& folder);
// The picture a listed item names: the first BMP, JPEG or GIF file by name whose name before
// its last "." is the item text exactly; empty when there is none.
std::string findBackPicture(const std::string& folder, const std::string& item);

// Adds a path at the first free key of music1 .. music50 (false when all fifty are used), or
// removes the key that holds it and moves every later entry down one key (false when it is
// not listed), so the list stays without gaps.
bool updateMusicList(const std::string& iniPath, const std::string& path, bool add);

}  // namespace players
