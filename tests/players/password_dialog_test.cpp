// The password window: the old password against the stored hash, the confirmation, setting,
// changing and removing a password as the record reads back, Enter, and a failed write.
#include "players/password_dialog.h"

#include <QLineEdit>
#include <QTest>

#include "account_fixture.h"

namespace settings_test {
namespace {

using lanvorn::globals;
using players::PasswordDialog;
using players::passwordMatches;

// The check after the click compares message pointers with these constants, which works because
// the cases use these very objects.
constexpr const char* kWrongOld = "旧密码输入不正确，请重新输入！";
constexpr const char* kMismatch = "确认密码与新密码不相同；\r\n请重新确认密码或重新输入新密码！";

class PasswordDialogTest : public AccountTest {
  protected:
    // Looks up a line edit in the dialog by its object name.
    static QLineEdit* box(PasswordDialog& d, const char* name) { return unit<QLineEdit>(d, name); }
    static void fill(PasswordDialog& d, const char* oldText, const char* newText, const char* confirmText) {
        // insert() types as the player does, also text that has no key of its own.
        box(d, "旧密码")->insert(QString::fromUtf8(oldText));
        box(d, "新密码")->insert(QString::fromUtf8(newText));
        box(d, "确认密码")->insert(QString::fromUtf8(confirmText));
    }
};

TEST_F(PasswordDialogTest, OpensWithTheNoteAndStars) {
    // An empty string logs in with no stored password.
    logIn("");
    PasswordDialog dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "修改密码：");
    EXPECT_EQ(dialog.size(), players_test::clientSize(302, 167));
    EXPECT_EQ(unit<QLabel>(dialog, "标签1")->text().toStdString(),
              "\r\n ★如果没有旧密码，不输入旧密码；如果想放弃输入密码，不输入新密码。");
    // Focus starts in the old-password box.
    EXPECT_EQ(dialog.focusWidget(), box(dialog, "旧密码"));
    for (const char* name : {"旧密码", "新密码", "确认密码"}) {
        EXPECT_EQ(box(dialog, name)->echoMode(), QLineEdit::Password) << name;
    }
}

// Each accepted change as the record reads it back; the dialog closes without a message.
TEST_F(PasswordDialogTest, SetsChangesAndRemovesThePassword) {
    struct Case {
        const char* what;
        // The stored password is given as plain text here and handed to logIn.
        const char* stored;  // typed when it was set; "" none
        const char* oldText;
        const char* newText;
    };
    // An empty old box is accepted only when no password is stored, and an empty new box removes
    // the password.
    const Case cases[] = {{"set one, old box empty", "", "", "新pw1"},
                          {"change it", "abc", "abc", "def"},
                          {"remove it", "abc", "abc", ""},
                          {"none stays none", "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logIn(c.stored);
        PasswordDialog dialog;
        dialog.show();
        // The confirmation box gets the same text as the new box, so none of these cases can hit
        // the mismatch message.
        fill(dialog, c.oldText, c.newText, c.newText);
        click(dialog, "按钮2");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const players::RecordFields record = onDisk();
        // After the write, the in-memory password and the one on disk must agree.
        EXPECT_EQ(record.password, globals().playerPassword);
        // The other fields read back as 100, 200, -50 and 甲 after every change, so the write keeps
        // them.
        EXPECT_EQ(record.east, 100);
        EXPECT_EQ(record.north, 200);
        EXPECT_EQ(record.west, -50);
        EXPECT_EQ(record.name, "甲");
        if (std::string(c.newText).empty()) {
            EXPECT_EQ(record.password, "");
        } else {
            // A non-empty new password is stored as a string that starts with "$argon2id$", never
            // as the typed text. For "change it", the stored value matches "def" and no longer
            // matches "abc".
            EXPECT_EQ(record.password.rfind("$argon2id$", 0), 0u) << record.password;
            EXPECT_TRUE(passwordMatches(record.password, c.newText));
            EXPECT_FALSE(passwordMatches(record.password, c.oldText));
        }
    }
}

TEST_F(PasswordDialogTest, RefusesAWrongOldPasswordOrAMismatchAndStaysOpen) {
    struct Case {
        const char* what;
        const char* stored;
        const char* oldText;
        const char* newText;
        const char* confirmText;
        const char* message;
        const char* focus;
    };
    // The old box must match the stored password. An empty box fails against a stored password,
    // and any typed text fails when none is stored.
    const Case cases[] = {
        {"wrong old password", "abc", "abd", "x", "x", kWrongOld, "旧密码"},
        {"empty box against a password", "abc", "", "x", "x", kWrongOld, "旧密码"},
        {"a typed old password where none is", "", "abc", "x", "x", kWrongOld, "旧密码"},
        {"confirmation differs", "abc", "abc", "new1", "new2", kMismatch, "确认密码"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logIn(c.stored);
        // Snapshots of the file bytes and the in-memory password prove afterwards that a refusal
        // writes nothing.
        const std::string before = bytesOf(globals().recordPath);
        const std::string stored = globals().playerPassword;
        PasswordDialog dialog;
        dialog.show();
        fill(dialog, c.oldText, c.newText, c.confirmText);
        // Each refusal must show exactly this message, with the caption 提示： and the information
        // icon; the fixture's prompts object answers it with Ok.
        prompts->expectMessage(c.message, platform::MessageAnswer::Ok)
            .caption("提示：")
            .icon(platform::MessageIcon::Information);
        click(dialog, "按钮2");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), box(dialog, c.focus));
        if (c.message == kMismatch) {
            // On a mismatch, the confirmation text is selected so the player can type over it.
            EXPECT_EQ(box(dialog, "确认密码")->selectedText().toStdString(), "new2");
        }
        EXPECT_EQ(globals().playerPassword, stored);
        EXPECT_EQ(bytesOf(globals().recordPath), before);
        // The dialog is closed so that the next case starts with a fresh one.
        dialog.reject();
    }
}

TEST_F(PasswordDialogTest, AFailedWriteKeepsTheOldPassword) {
    logIn("abc");
    const std::string before = bytesOf(globals().recordPath);
    const std::string stored = globals().playerPassword;
    PasswordDialog dialog;
    dialog.show();
    fill(dialog, "abc", "def", "def");
    prompts->expectMessage("保存密码失败，密码没有修改！", platform::MessageAnswer::Ok)
        .icon(platform::MessageIcon::Warning);
    {
        // The image folder is unwritable only until the end of these braces, so only this click
        // hits the failed write.
        ReadOnlyFolder readOnly(folder + "/image");
        click(dialog, "按钮2");
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(globals().playerPassword, stored);
    EXPECT_EQ(bytesOf(globals().recordPath), before);
    // The record on disk still holds the hash of "abc".
    EXPECT_TRUE(passwordMatches(onDisk().password, "abc"));
    // Once the folder can be written again, the same 确定 goes through.
    click(dialog, "按钮2");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(passwordMatches(onDisk().password, "def"));
}

TEST_F(PasswordDialogTest, APasswordThatCannotBeHashedKeepsTheOldOne) {
    logIn("abc");
    const std::string before = bytesOf(globals().recordPath);
    const std::string stored = globals().playerPassword;
    // More memory than the hash can ever have: hashing fails as it does when memory runs out.
    players::setHashLimits({players::minimumHashLimits().opsLimit, SIZE_MAX});
    PasswordDialog dialog;
    dialog.show();
    fill(dialog, "abc", "def", "def");
    prompts->expectMessage("保存密码失败，密码没有修改！", platform::MessageAnswer::Ok)
        .icon(platform::MessageIcon::Warning);
    click(dialog, "按钮2");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(globals().playerPassword, stored);
    // When hashing fails, neither the file nor the in-memory password changes.
    EXPECT_EQ(bytesOf(globals().recordPath), before);
}

TEST_F(PasswordDialogTest, EnterMovesDownAndNeverConfirms) {
    logIn("abc");
    PasswordDialog dialog;
    dialog.show();
    // Return and Enter each move focus one box down instead of pressing a button.
    QTest::keyClick(box(dialog, "旧密码"), Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), box(dialog, "新密码"));
    QTest::keyClick(box(dialog, "新密码"), Qt::Key_Enter);
    EXPECT_EQ(dialog.focusWidget(), box(dialog, "确认密码"));
    // In the last box, Return neither accepts nor closes the dialog.
    QTest::keyClick(box(dialog, "确认密码"), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // Escape closes the dialog as a rejection.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace settings_test
