// The presentation services that every part of the game calls to dress and voice the table:
// background scheme, card back, sound effects, background music, status-bar texts and the
// feedback mail link. They work on the one main window; without it they change only globals.
#pragma once

#include <string>

namespace table {

// Scheme 1..5: pictures and colours of the window, the table cloth, the portrait panel and
// the status bar, and the ticks of the scheme menu items. Sets the four fixed scheme colours
// whatever the scheme. Does not change backgroundScheme or game.ini.
void applyBackgroundScheme(int scheme);

// Card back 22..26: the template card, the ticks of 牌面图案, and every face-down card of the
// north and west hands, the beaten pile and the deck. Does not change cardBackId.
void applyCardBack(int design);

// Sound effect 1..9, when sound effects and that effect are switched on.
void playSoundEffect(int effect);

// 1 starts the background music from the music list of game.ini, anything else stops it.
void setBackgroundMusic(int mode);

// Writes a text into a status-bar pane; a pane the bar does not have is ignored.
void showStatusText(int pane, const std::string& text);

// Opens a new mail to the installation's feedback address ([feedback] mailto in game.ini) for
// the menu item 联系作者 and the button 意见反馈; with none set it does nothing.
void openFeedbackMail();

}  // namespace table
