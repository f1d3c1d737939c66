// The login window: a registered player (name and password), a new player made on the spot,
// or the guest 访客. Only 登录 (or Enter) and 取消 close it; when it closes, whichever way,
// the login is applied to the table (applyLogin).
#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QTimer;

namespace Ui {
class LoginDialog;
}

namespace players {

inline constexpr const char* kGuestName = "访客";

class LoginDialog : public QDialog {
    Q_OBJECT
  public:
    explicit LoginDialog(QWidget* parent = nullptr);
    ~LoginDialog() override;

    QComboBox* nameBox() const;
    QLineEdit* passwordBox() const;
    QTimer* bannerTimer() const;

    // The handlers, by the names the game gives them.
    void registerTypedPlayerName();
    void choosePlayerFromList(int index);
    void logInOrCreatePlayer();
    void confirmLogin();
    void loginAsGuest();
    void blinkLoginBanner();

  public slots:
    // Esc and the close box do nothing: the login must be decided.
    void reject() override {}

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void initLoginDialog();
    // The name in 玩家 without the ASCII blanks and tabs at its ends.
    std::string typedName() const;
    bool registerName(const std::string& name);
    // The confirmation loop of a new player's password; false when he keeps no password.
    bool confirmNewPassword(const std::string& name);
    void refusePassword();

    std::unique_ptr<Ui::LoginDialog> ui_;
    QTimer* bannerTimer_ = nullptr;
};

// The login's effect on the account, the table and the profile (after the dialog closed).
void applyLogin();

// Shows the login window modally over the table, then applies the login.
void runLoginDialog();

}  // namespace players
