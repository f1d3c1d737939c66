// The table's look and sound openers, wired to the players' windows.
#include "players/looks_wiring.h"

#include "players/about_box.h"
#include "players/appearance_dialog.h"
#include "players/calendar_window.h"
#include "players/sound_dialog.h"
#include "table/looks_openers.h"

namespace players {

void installLooksOpeners() {
    table::setAppearanceDialogOpener(runAppearanceDialog);
    table::setSoundDialogOpener(runSoundDialog);
    table::setCalendarOpener([] { openCalendarWindow(); });
    table::setAboutBoxOpener(runAboutBox);
}

}  // namespace players
