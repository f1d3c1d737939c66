// The score board 游戏积分：: one row per seat with its portrait, name, hands won, the last
// hand's fan and points and the total, and the number of games. Closing it with 确定 is where
// a guest without points is stopped and a registered player low on points is offered a top-up.
#pragma once

#include <QDialog>
#include <memory>

class QTreeWidget;

namespace Ui {
class ScoreBoardWindow;
}

namespace players {

class ScoreBoardWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ScoreBoardWindow(QWidget* parent = nullptr);
    ~ScoreBoardWindow() override;

    QTreeWidget* reportList() const;
    // 确定: closes the board, then the guest's block or the top-up offer.
    void closeScoreBoard();

  private:
    void initScoreBoard();
    std::unique_ptr<Ui::ScoreBoardWindow> ui_;
};

// Shows the score board modally over the table.
void showScoreBoard();

}  // namespace players
