// The rule engine's services on the real table: each call goes to the table's own routine, the
// presentation services, the score board and record hooks (dialog_hooks.h) or the prompter.
#pragma once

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

}  // namespace table
