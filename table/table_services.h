// The rule engine's services on the real table: each call goes to the table's own routine, the
// presentation services, the score board and record hooks (dialog_hooks.h) or the prompter.
#pragma once

#include <string>

#include "rules/game_services.h"

namespace table {

class TableServices : public rules::GameServices {
  public:
    void executePlay(lanvorn::CardKind kind, int count, lanvorn::Seat seat) override;
    void startNextGame() override;
    void showStatusText(int panel, const std::string& text) override;
    void playSoundEffect(int effect) override;
    void revealComputerHands() override;
    void showScoreBoard() override;
    platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons, platform::MessageIcon icon) override;
    bool writePlayerRecord() override;
};

// Writes a status pane's text through the rule engine's services, as the engine writes its own:
// the table's game flow speaks this way, so a test's services see its texts in order with the
// engine's.
void say(int pane, const std::string& text);

}  // namespace table
