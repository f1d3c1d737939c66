// The main window from its creation to the login: one running copy only, the caption, the
// folders, the card pictures, the stored scheme, music and dealing options, the timing
// defaults, the tips, the LED counters, the look and the pointer; then the welcome at the first
// activation, the question before the window closes, and the shuffle notice kept centred.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "table/prompt_hooks.h"

namespace table {

class MainWindow;

inline constexpr const char* kGameTitle = "Lanvorn V6.4";  // also the single-instance lock name

struct StartupPlaces {
    std::string programFolder;  // holds game.ini, image/, wav/, music/, back/, user/, 2.cur
    std::string lockPath;       // the user's single-instance lock file (the program folder holds another)
};

// The game's look (in place of a desktop theme): the Fusion style and light yellow tips (the
// main window gives its menus their light look itself). The start-up applies it; the program
// may apply it before it builds any window, which saves restyling them.
void applyGameLook();

// Binds the start-up handlers to the main window's created, may-close, moved and
// first-activation events. Call before the window is built.
void installStartupHandlers(const StartupPlaces& places);

// The created event. False when it ended the program (a second copy, missing card pictures);
// the real end never returns, a test's end handler does.
bool initMainWindow(MainWindow& window, const StartupPlaces& places);
// The first activation: the welcome (on the first start of this installation) and the status text.
void showWelcomeAndLogin(MainWindow& window);
// The may-close event: true lets the window close.
bool confirmMainWindowClose(MainWindow& window);
// The moved event.
void keepNoticePopupCentred(MainWindow& window);

// The login dialog comes with the players' part of the game (the prompts and the shuffle notice
// too: table/prompt_hooks.h).
// The shuffle notice while it exists, else nullptr (the same as noticePopup()).
QWidget* locateNoticePopup();
void setLoginDialogOpener(std::function<void(MainWindow&)> opener);
// Runs the login through its hook (the login window, modal); nothing without one.
void openLoginDialog(MainWindow& window);

// Lets go of the single-instance locks (tests that start several windows in one process).
void releaseSingleInstanceLock();

// Whether the welcome box is due at the first activation (set by the start-up).
bool welcomeDue();
// Whether game.ini cannot be written this run (set by the start-up); the first activation then
// tells the player so, once, before the welcome.
bool settingsUnsaved();
inline constexpr const char* kSettingsUnsavedText =
    "游戏设置无法保存：程序文件夹中的 game.ini 不能写入。\n游戏可以照常进行，但更改的设置不会保存。";

}  // namespace table
