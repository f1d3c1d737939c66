// The client size a dialog has: the outer size its template gives, less the window frame.
#pragma once

#include <QSize>

#include "players/window_look.h"

namespace players_test {

inline QSize clientSize(int outerWidth, int outerHeight) {
    return QSize(outerWidth - players::kWindowFrameWidth, outerHeight - players::kWindowFrameHeight);
}

}  // namespace players_test
