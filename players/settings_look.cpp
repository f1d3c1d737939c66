// Shared looks of the settings dialogs.
#include "players/settings_look.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "state/global_state.h"
#include "table/scheme_look.h"

namespace players {

// The colour is split into channels by the table's helpers; autoFillBackground is needed for the
// widget to paint its Window colour at all.
void paintDefaultBackColour(QWidget& widget) {
    const lanvorn::Colour c = lanvorn::globals().defaultBackColour;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor(table::redOf(c), table::greenOf(c), table::blueOf(c)));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

}  // namespace players
