// The dialogs' background colour and built-in pictures.
#include "players/window_look.h"

#include <QWidget>

#include "state/global_state.h"
#include "table/scheme_look.h"

namespace players {

QColor defaultBackColour() {
    const lanvorn::Colour c = lanvorn::globals().defaultBackColour;
    // Before the start-up has read it, the table's template colour.
    if (c == 0) return QColor(239, 239, 239);
    return QColor(table::redOf(c), table::greenOf(c), table::blueOf(c));
}

void useDefaultBackColour(QWidget& widget) {
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, defaultBackColour());
    widget.setPalette(p);
    widget.setAutoFillBackground(true);
}

QSize clientSizeOf(QSize outer) { return outer - QSize(kWindowFrameWidth, kWindowFrameHeight); }

void takeFrameOff(QWidget& dialog) { dialog.setFixedSize(clientSizeOf(dialog.size())); }

QPixmap builtinPicture(const char* name) { return QPixmap(QString::fromLatin1(name)); }

}  // namespace players
