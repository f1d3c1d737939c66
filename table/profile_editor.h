// The portrait and nickname editor: the panel 更改肖像 on the table cloth, sliding in from the
// top edge (north) or the bottom edge (east, west) on 展开时钟 and out on 折回时钟, 5 pixels every
// 10 ms. A portrait chosen there shows at once and is stored in the player's profile
// ([faceid] face1..3); a computer player's nickname follows every keystroke on its label and is
// stored ([wanjianame]) when the editor is folded. East's name is the login name: read-only.
// The handlers are those of main_window_handlers.h (portrait buttons, 玩家肖像 items, 肖像
// thumbnails, 称呼, 折回, 折回2 and the two timers).
#pragma once

namespace table {

inline constexpr int kEditorSlideInterval = 10;  // ms per step of either slide
inline constexpr int kEditorSlideStep = 5;       // pixels per step
inline constexpr int kThumbnailsPerRow = 6;

// Shows the panel for seat 1..3 and starts sliding it in (the portrait buttons' handlers first
// drop an editor that is open or still sliding).
void openProfileEditor(int seat);

}  // namespace table
