// The table opens the settings windows through its hooks; the guest check and the question
// before a top-up stay with the table's openers.
#include "players/settings_wiring.h"

#include "players/buy_points_dialog.h"
#include "players/password_dialog.h"
#include "players/rules_dialog.h"
#include "table/dialog_hooks.h"

namespace players {

void installSettingsOpeners() {
    table::setRulesDialogOpener([] { runRulesDialog(); });
    table::setPasswordDialogOpener([] { runPasswordDialog(); });
    table::setBuyPointsOpener([] { runBuyPointsDialog(); });
}

}  // namespace players
