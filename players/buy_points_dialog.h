// The top-up window: the player types his password again and buys up to 1000 points for each of
// the three seats, or with 清除 sets them to the amount. Nothing changes unless the record was
// written.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class BuyPointsDialog;
}

namespace players {

class BuyPointsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit BuyPointsDialog(QWidget* parent = nullptr);
    ~BuyPointsDialog() override;

    // The handlers, by the names the game gives them.
    void buyPoints();
    void cancelBuyPoints();
    void validateBuyAmount();
    void toggleClearHistoryOption();
    // The up and down arrows beside the amount, one point a step within 0..1000.
    void stepAmount(int step);

  private:
    void initBuyPointsDialog();

    std::unique_ptr<Ui::BuyPointsDialog> ui_;
};

// Shows the top-up window modally over the table.
void runBuyPointsDialog();

}  // namespace players
