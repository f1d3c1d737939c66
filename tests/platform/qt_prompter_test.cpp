// The Qt message and input boxes: their buttons in the game's language, and the answers.
#include "platform/qt/qt_prompter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <ostream>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;

// Runs `inspect` on the modal box once it is shown, from inside its own loop; a box that the
// inspection left open (a failed check) is closed, so a failure never hangs the test.
void whenShown(std::function<void(QDialog&)> inspect) {
    // A zero-delay single shot fires only once an event loop turns, and the first loop to turn is
    // the modal box's own, entered by the call that shows it. So whenShown must be called before
    // messageBox or inputBox.
    QTimer::singleShot(0, [inspect = std::move(inspect)] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // QPointer becomes null if the box is deleted during the inspection, so the close check
        // below never touches a dialog that is gone.
        QPointer<QDialog> guard = box;
        inspect(*box);
        if (guard != nullptr && guard->isVisible()) guard->reject();
    });
}

// Sorting makes the comparison independent of the order the style lays the buttons out in. Each
// button is also expected to carry no icon, and its text names it in the failure message.
QStringList buttonTexts(QDialog& box) {
    QStringList texts;
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
        texts << button->text();
    }
    texts.sort();
    return texts;
}

// Texts match exactly, accelerator marker included: "是(&Y)" matches but "是" does not. Returns
// nullptr when no button has the text.
QPushButton* buttonNamed(QDialog& box, const QString& text) {
    for (QPushButton* button : box.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

struct BoxCase {
    const char* what;
    MessageButtons buttons;
    // Must be given in sorted order, because buttonTexts returns its list sorted.
    QStringList texts;  // sorted
    QString pressed;
    MessageAnswer answer;
    // Lets gtest name each case by its what text instead of dumping its bytes.
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.what; }
};

class QtPrompterBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtPrompterBoxes, ButtonsSpeakChineseAndAnswerAsPressed) {
    const BoxCase& c = GetParam();
    platform::QtPrompter prompter;
    // Capturing by reference works because the lambda runs inside the messageBox call below, while
    // c is still alive.
    whenShown([&](QDialog& box) {
        EXPECT_EQ(buttonTexts(box), c.texts);
        QPushButton* button = buttonNamed(box, c.pressed);
        ASSERT_NE(button, nullptr);
        button->click();
    });
    EXPECT_EQ(prompter.messageBox("文字", "标题", c.buttons, platform::MessageIcon::Information), c.answer);
}

// Take "yes no, no": the expected buttons are {"否(&N)", "是(&Y)"}, 否(&N) is clicked, and messageBox
// must return MessageAnswer::No.
const BoxCase kBoxes[] = {
    {"ok", MessageButtons::Ok, {"确定"}, "确定", MessageAnswer::Ok},
    {"ok cancel", MessageButtons::OkCancel, {"取消", "确定"}, "取消", MessageAnswer::Cancel},
    {"yes no, yes", MessageButtons::YesNo, {"否(&N)", "是(&Y)"}, "是(&Y)", MessageAnswer::Yes},
    {"yes no, no", MessageButtons::YesNo, {"否(&N)", "是(&Y)"}, "否(&N)", MessageAnswer::No},
    {"yes no cancel",
     MessageButtons::YesNoCancel,
     {"取消", "否(&N)", "是(&Y)"},
     "取消",
     MessageAnswer::Cancel},
};

INSTANTIATE_TEST_SUITE_P(Cases, QtPrompterBoxes, ::testing::ValuesIn(kBoxes));

TEST(QtPrompterInput, ButtonsSpeakChineseAndTheTextComesBackOnlyWhenConfirmed) {
    platform::QtPrompter prompter;
    whenShown([](QDialog& box) {
        EXPECT_EQ(buttonTexts(box), (QStringList{"取消", "确定"}));
        auto* edit = box.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "旧");
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        edit->setText("新");
        // If the button is missing, nothing is clicked. whenShown then rejects the box, inputBox
        // returns nullopt, and the check fails instead of hanging.
        if (QPushButton* ok = buttonNamed(box, "确定")) ok->click();
    });
    EXPECT_EQ(prompter.inputBox("提示", "标题", "旧", true), std::optional<std::string>("新"));

    // A second box, this time without password echo: cancelling must yield nullopt even though the
    // field still holds "旧".
    whenShown([](QDialog& box) {
        if (QPushButton* cancel = buttonNamed(box, "取消")) cancel->click();
    });
    EXPECT_EQ(prompter.inputBox("提示", "标题", "旧", false), std::nullopt);
}

}  // namespace
