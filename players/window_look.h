// Small helpers the dialogs share: the window colour of the table's template, the client size
// of a template's window, and pictures built into the program.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

class QWidget;

namespace players {

// The colour a dialog's background takes (defaultBackColour, the template's window colour).
QColor defaultBackColour();
void useDefaultBackColour(QWidget& widget);

// The templates give a window's outer size, its frame included; the client area is that less
// the frame, counted as the table counts its own: 3-pixel borders and a 27-pixel title bar.
inline constexpr int kWindowFrameWidth = 6;
inline constexpr int kWindowFrameHeight = 30;
QSize clientSizeOf(QSize outer);
// Gives a dialog just built from its template, which holds the outer size, its client size, and
// fixes it there: its units sit where the template put them, so no window manager may offer to
// resize or maximise it.
void takeFrameOff(QWidget& dialog);

// A built-in picture by its resource name (null when missing).
QPixmap builtinPicture(const char* name);

}  // namespace players
