// Small helpers the dialogs share: the window colour of the table's template, and pictures
// built into the program.
#pragma once

#include <QColor>
#include <QPixmap>

class QWidget;

namespace players {

// The colour a dialog's background takes (defaultBackColour, the template's window colour).
QColor defaultBackColour();
void useDefaultBackColour(QWidget& widget);

// A built-in picture by its resource name (null when missing).
QPixmap builtinPicture(const char* name);

}  // namespace players
