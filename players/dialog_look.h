// What the players' dialogs share in looks and manners: the background picture of the scheme,
// "*" in password boxes, and dialogs that only their own buttons close.
#pragma once

#include <QDialog>

class QLineEdit;

namespace players {

// The dialog's background by the scheme: schemes 1-3 the table's picture; 4 the picture file
// named by game.ini [backdinyi] <customKey> (the table's picture when that is empty); 5 the
// table's colour without a picture.
void applySchemeBackground(QWidget& dialog, const char* customKey);

// Shows each typed character as "*".
void showStars(QLineEdit& box);

// Turns off a dialog's close box; with the close box gone and reject() doing nothing, only the
// dialog's own buttons close it.
void removeCloseButton(QDialog& dialog);

}  // namespace players
