// Placeholders for the handlers that are not built yet: each does nothing, so every unit,
// menu item and timer of the main window is bound from the start.
#include "table/main_window_handlers.h"

namespace table {

void startNewGame() {}
void logInAgain() {}

}  // namespace table
