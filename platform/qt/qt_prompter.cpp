// Qt message boxes and input boxes for the prompter seam.
#include "platform/qt/qt_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <utility>

namespace platform {

namespace {
// Error maps to Qt's Critical; None, or any value outside the listed cases, gives NoIcon, so the
// box shows no picture.
QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A value outside the four listed cases still gets a lone Ok button, so the box always has a way
// out.
QMessageBox::StandardButtons toQt(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}
// The boxes speak the game's language whatever the desktop's: the captions a Chinese desktop
// gives these buttons, without the pictures some styles put on them.
void nameButtons(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {{QMessageBox::Ok, "确定"},
                                                                         {QMessageBox::Cancel, "取消"},
                                                                         {QMessageBox::Yes, "是(&Y)"},
                                                                         {QMessageBox::No, "否(&N)"}};
    for (const auto& [which, text] : names) {
        // button() gives nullptr for a standard button the box does not hold, so one table serves
        // every button set and only the buttons present are renamed.
        if (QAbstractButton* button = box.button(which)) {
            button->setText(QString::fromUtf8(text));
            button->setIcon(QIcon());
        }
    }
}
}  // namespace

// Runs a modal box over the active window and turns the button that ended it back into the
// prompter's answer.
MessageAnswer QtPrompter::messageBox(const std::string& text, const std::string& caption,
                                     MessageButtons buttons, MessageIcon icon) {
    // An empty caption falls back to kDefaultCaption; with no active window the box has no parent
    // and opens as a top-level window.
    QMessageBox box(toQt(icon), QString::fromStdString(caption.empty() ? kDefaultCaption : caption),
                    QString::fromStdString(text), toQt(buttons), QApplication::activeWindow());
    nameButtons(box);
    // exec() blocks in the box's own event loop and returns the standard button that ended it;
    // Yes, No and Cancel map straight across.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            break;
    }
    // Closing a Yes/No box by its frame counts as No; any other box as Ok or Cancel.
    if (buttons == MessageButtons::YesNo) return MessageAnswer::No;
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

// Returns std::nullopt when the dialog ends any way but accepted, else its text as typed, which
// may be empty.
std::optional<std::string> QtPrompter::inputBox(const std::string& prompt, const std::string& caption,
                                                const std::string& initial, bool password) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setLabelText(QString::fromStdString(prompt));
    // Password mode masks what is typed; the initial text is still set as the value and is
    // returned unchanged if not edited.
    dialog.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(QString::fromStdString(initial));
    // These captions match the Ok and Cancel captions nameButtons sets, so input boxes read like
    // message boxes.
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    // Cancel, Escape and closing by the frame all end here, so a caller can tell a refusal from an
    // empty answer.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

}  // namespace platform
