// Hooks through which the table reaches the players' windows (the table never includes them):
// the score board, the top-up, the password and rules dialogs, and the player record writer.
// frame/main.cpp installs them; a hook left empty does nothing.
#pragma once

#include <functional>

namespace table {

void setScoreBoardOpener(std::function<void()> opener);
void setBuyPointsOpener(std::function<void()> opener);
void setPasswordDialogOpener(std::function<void()> opener);
void setRulesDialogOpener(std::function<void()> opener);
void setPlayerRecordWriter(std::function<bool()> writer);

// The score board, modally (after a scored hand and from 查看积分(&N.)).
void openScoreBoardWindow();
// The top-up dialog at once, without the question of openBuyPoints.
void openBuyPointsDialog();
// Rewrites the logged-in player's record; false when it could not be written (or no writer is set).
bool writePlayerRecordNow();

}  // namespace table
