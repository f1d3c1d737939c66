// The password window's handlers.
#include "players/password_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <optional>
#include <string>

#include "platform/prompter.h"
#include "players/dialog_look.h"
#include "players/player_record.h"
#include "players/window_look.h"
#include "state/global_state.h"
#include "table/builtin_pictures.h"
#include "table/main_window.h"
#include "ui_password_dialog.h"

namespace players {

using lanvorn::globals;

namespace {

// Caption shared by the two mismatch messages that changePassword shows.
constexpr const char* kHintCaption = "提示：";

// Only a key press of Return or the keypad's Enter counts; the cast to QKeyEvent happens only
// after the type check has confirmed a KeyPress.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

PasswordDialog::PasswordDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PasswordDialog>()) {
    ui_->setupUi(this);
    takeFrameOff(*this);
    move(50, 50);
    ui_->图片框1->setPicture(QPixmap(QString::fromUtf8(builtin::passwordPicture)));
    // All three boxes hide what is typed.
    for (QLineEdit* box : {ui_->旧密码, ui_->新密码, ui_->确认密码}) showStars(*box);
    // Only the first two boxes are filtered, so Enter in the confirm box reaches the dialog as
    // usual.
    ui_->旧密码->installEventFilter(this);
    ui_->新密码->installEventFilter(this);
    connect(ui_->按钮2, &QPushButton::clicked, this, &PasswordDialog::changePassword);
    connect(ui_->按钮1, &QPushButton::clicked, this, &PasswordDialog::cancelPasswordDialog);
    initPasswordDialog();
}

PasswordDialog::~PasswordDialog() = default;

void PasswordDialog::initPasswordDialog() {
    useDefaultBackColour(*this);
    ui_->标签1->setText(
        QStringLiteral("\r\n ★如果没有旧密码，不输入旧密码；如果想放弃输入密码，不输入新密码。"));
    setWindowTitle(QStringLiteral("修改密码："));
    ui_->旧密码->setFocus();
}

// Enter moves down the boxes (focusNewPasswordOnEnter, focusConfirmPasswordOnEnter).
bool PasswordDialog::eventFilter(QObject* watched, QEvent* event) {
    if (isEnter(event)) {
        if (watched == ui_->旧密码) {
            ui_->新密码->setFocus();
            // Returning true swallows the key, so the dialog's default button is not pressed by
            // it.
            return true;
        }
        if (watched == ui_->新密码) {
            ui_->确认密码->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PasswordDialog::changePassword() {
    auto& g = globals();
    // An empty stored password matches only an empty old-password box (passwordMatches), so a
    // player without a password leaves this box blank.
    if (!passwordMatches(g.playerPassword, ui_->旧密码->text().toStdString())) {
        platform::tell("旧密码输入不正确，请重新输入！", kHintCaption);
        ui_->旧密码->setFocus();
        return;
    }
    const std::string typed = ui_->新密码->text().toStdString();
    if (typed != ui_->确认密码->text().toStdString()) {
        platform::tell("确认密码与新密码不相同；\r\n请重新确认密码或重新输入新密码！", kHintCaption);
        ui_->确认密码->setFocus();
        ui_->确认密码->selectAll();
        return;
    }
    // The new password counts only once the record holds it.
    std::optional<std::string> stored = hashPassword(typed);
    // The old value is kept because writePlayerRecord writes g.playerPassword; when hashing or the
    // write fails it is put back, so memory never holds a password the record lacks.
    std::string previous = g.playerPassword;
    // An empty new password hashes to an empty string, which is stored as "no password".
    if (stored) g.playerPassword = std::move(*stored);
    if (!stored || !writePlayerRecord()) {
        g.playerPassword = std::move(previous);
        platform::tell("保存密码失败，密码没有修改！", platform::kDefaultCaption,
                       platform::MessageIcon::Warning);
        return;
    }
    accept();
}

void PasswordDialog::cancelPasswordDialog() { reject(); }

void runPasswordDialog() {
    // Modal over the main window; the dialog is destroyed when exec returns and the function ends.
    PasswordDialog dialog(table::MainWindow::instance());
    dialog.exec();
}

}  // namespace players
