// The about box 关于Lanvorn V6.4: banner, a short description of the game and its terms of use,
// the feedback mail link (the table's feedback address; none set hides the line) and 确定.
// Modal; Esc closes it.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class AboutBox;
}

namespace players {

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);
    ~AboutBox() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::unique_ptr<Ui::AboutBox> ui_;
};

// Shows the about box modally over the table.
void runAboutBox();

}  // namespace players
