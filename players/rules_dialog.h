// The rules window: the player edits pending copies of the rule options; 确定 copies back what
// changed and writes those keys of [guize] in the player's profile, 取消 and Esc drop them.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class RulesDialog;
}

namespace players {

class RulesDialog : public QDialog {
    Q_OBJECT
  public:
    explicit RulesDialog(QWidget* parent = nullptr);
    ~RulesDialog() override;

    // The handlers, by the names the game gives them.
    void selectBankRotates();
    void selectCallBankEachGame();
    void selectFanCapThree();
    void selectNoFanCap();
    void toggleWinnerKeepsBankOption();
    void toggleGiveUpWithoutMainCardOption();
    void toggleGiveUpFewCardsOption();
    void toggleMainCardFanOption();
    void toggleBankerFanOption();
    void validateBasePoints();
    void saveRuleOptions();
    void cancelRulesDialog();

  private:
    void initRulesDialog();

    std::unique_ptr<Ui::RulesDialog> ui_;
};

// Shows the rules window modally over the table.
void runRulesDialog();

}  // namespace players
