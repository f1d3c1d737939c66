// The password window of a registered player: the old password is checked against the stored
// hash, the new one is typed twice and stored as a fresh hash (empty: no password). Nothing
// changes unless the record was written.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class PasswordDialog;
}

namespace players {

class PasswordDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PasswordDialog(QWidget* parent = nullptr);
    ~PasswordDialog() override;

    // The handlers, by the names the game gives them.
    void changePassword();
    void cancelPasswordDialog();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void initPasswordDialog();

    std::unique_ptr<Ui::PasswordDialog> ui_;
};

// Shows the password window modally over the table.
void runPasswordDialog();

}  // namespace players
