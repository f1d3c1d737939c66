// The handlers that the main window's units, menu items and timers are bound to (main_window.cpp
// binds them; restInTray binds handleTrayIcon to the tray icon). Each is defined in the file of
// the part of the game it belongs to.
#pragma once

namespace table {

class CardControl;

// Cards (every copy of the template card raises these with itself as the source).
void toggleCardSelection(CardControl* card);
void showCardTip(CardControl* card);

// Play buttons and the bank call.
void playHumanSelection();
void passHumanTurn();
void showHint();
void callTheBank();

// Portraits and the portrait editor panel.
void editNorthProfile();
void editEastProfile();
void editWestProfile();
void editEastProfileFromMenu();
void editNorthProfileFromMenu();
void editWestProfileFromMenu();
void choosePortrait();
void mirrorNickname();
void foldEditorSavingNorthName();
void foldEditorSavingWestName();

// Tool buttons.
void openAppearanceFromButton();
void openSoundDialog();
void openRulesFromButton();
void viewBeatenPile();
void openFeedbackMailFromButton();

// Timers.
void dealTimerTick();
void slideCardToEast();
void slideCardToNorth();
void slideCardToWest();
void turnBeatenPileBack();
void slideProfileEditorIn();
void slideProfileEditorOut();

// Menu 游戏.
void startNewGame();
void logInAgain();
void restInTray();
void exitFromMenu();

// Menu 设置.
void chooseScheme1FromMenu();
void chooseScheme2FromMenu();
void chooseScheme3FromMenu();
void chooseCustomSchemeFromMenu();
void chooseCardBack22FromMenu();
void chooseCardBack23FromMenu();
void chooseCardBack25FromMenu();
void openAppearanceFromMenu();
void openRulesFromMenu();
void toggleBackgroundMusicFromMenu();
void toggleMusicWhileDealingFromMenu();
void toggleSoundEffectsFromMenu();

// Menu 工具.
void openPasswordDialog();
void openScoreBoard();
void toggleLearningMode();
void openBuyPoints();
void openCalendar();

// Menu 帮助 (联系作者 is the feedback mail service).
void openHelpFile();
void openFeedbackMail();
void openAboutBox();

// Tray menu and tray icon (code: 1 left click, 2 double click, 3 right click).
void exitFromTray();
void resumeFromTray();
void handleTrayIcon(int code);

}  // namespace table
