// The main window's mouse pointer from a Windows cursor file (2.cur): its first picture, read no
// larger than a pointer can be, with its hot spot.
#pragma once

#include <QCursor>
#include <QSize>
#include <optional>
#include <string>

namespace table {

// The largest pointer the game shows. A cursor is meant to be 32 x 32 or so and the file format
// tops out at 256 x 256; a larger picture is scaled down to this, hot spot and all. (Handed
// whole to the X server, a 2100 x 2100 pointer is a request larger than the server takes, and
// the server drops the program's connection.)
inline constexpr QSize kLargestCursor(256, 256);

// The cursor of the file, or nullopt when the file is missing, unreadable, no cursor file or its
// picture is damaged.
std::optional<QCursor> cursorFromFile(const std::string& path);

}  // namespace table
