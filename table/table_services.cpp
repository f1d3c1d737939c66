// The rule engine's services, forwarded to the table's routines, the presentation services and
// the prompter.
#include "table/table_services.h"

#include "table/dialog_hooks.h"
#include "table/game_sequence.h"
#include "table/learning_mode.h"
#include "table/play_execution.h"
#include "table/presentation.h"

namespace table {

// Each override forwards to the table's free function of the same name. The table:: qualifier is
// needed: unqualified, the name would find this member and call itself.
void TableServices::executePlay(lanvorn::CardKind kind, int count, lanvorn::Seat seat) {
    table::executePlay(kind, count, seat);
}
void TableServices::startNextGame() { table::startNextGame(); }
void TableServices::showStatusText(int panel, const std::string& text) { table::showStatusText(panel, text); }
void TableServices::playSoundEffect(int effect) { table::playSoundEffect(effect); }
void TableServices::revealComputerHands() { table::revealComputerHands(); }
// The score board goes to openScoreBoardWindow, not to a routine of the same name.
void TableServices::showScoreBoard() { openScoreBoardWindow(); }

platform::MessageAnswer TableServices::messageBox(const std::string& text, const std::string& caption,
                                                  platform::MessageButtons buttons,
                                                  platform::MessageIcon icon) {
    // The prompter's answer is returned unchanged.
    return platform::prompter().messageBox(text, caption, buttons, icon);
}

bool TableServices::writePlayerRecord() { return writePlayerRecordNow(); }

// This goes through rules::services(), not TableServices directly, so whichever services are
// installed receive the text.
void say(int pane, const std::string& text) { rules::services().showStatusText(pane, text); }

}  // namespace table
