// The table's hooks into the players' account windows.
#include "players/account_wiring.h"

#include "players/login_dialog.h"
#include "players/player_record.h"
#include "players/score_board.h"
#include "table/dialog_hooks.h"
#include "table/startup.h"

namespace players {

bool installAccountHooks(const std::string& programFolder) {
    // The pass phrase is checked before anything else: when the check fails, no hook is installed
    // and false is returned at once.
    if (!requireRecordPassphrase(programFolder + "/deploy.ini")) return false;
    // The opener ignores the table window it is handed and only runs the login dialog.
    table::setLoginDialogOpener([](table::MainWindow&) { runLoginDialog(); });
    table::setScoreBoardOpener([] { showScoreBoard(); });
    table::setPlayerRecordWriter([] { return writePlayerRecord(); });
    return true;
}

}  // namespace players
