// The table's openers of the appearance dialog, the sound dialog, the calendar and the about box.
// The dialogs come with the players' part of the game; the table reaches them through these
// hooks, which the program sets at start. A hook left empty opens nothing.
#pragma once

#include <functional>

namespace table {

void setAppearanceDialogOpener(std::function<void()> opener);  // modal
void setSoundDialogOpener(std::function<void()> opener);       // modal
void setCalendarOpener(std::function<void()> opener);          // not modal
void setAboutBoxOpener(std::function<void()> opener);          // modal

}  // namespace table
