// Placeholders for the handlers that are not built yet: each does nothing, so every unit,
// menu item and timer of the main window is bound from the start.
#include "table/main_window_handlers.h"

namespace table {

void toggleCardSelection(CardControl*) {}
void showCardTip(CardControl*) {}
void playHumanSelection() {}
void passHumanTurn() {}
void showHint() {}
void callTheBank() {}
void viewBeatenPile() {}
void dealTimerTick() {}
void slideCardToEast() {}
void slideCardToNorth() {}
void slideCardToWest() {}
void turnBeatenPileBack() {}
void startNewGame() {}
void logInAgain() {}
void restInTray() {}
void exitFromMenu() {}
void chooseScheme1FromMenu() {}
void chooseScheme2FromMenu() {}
void chooseScheme3FromMenu() {}
void chooseCustomSchemeFromMenu() {}
void chooseCardBack22FromMenu() {}
void chooseCardBack23FromMenu() {}
void chooseCardBack25FromMenu() {}
void toggleBackgroundMusicFromMenu() {}
void toggleMusicWhileDealingFromMenu() {}
void toggleSoundEffectsFromMenu() {}
void toggleLearningMode() {}
void openHelpFile() {}
void exitFromTray() {}
void resumeFromTray() {}
void handleTrayIcon(int) {}

}  // namespace table
