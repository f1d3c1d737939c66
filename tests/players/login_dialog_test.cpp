// The login window driven by keys and clicks, with scripted prompts; the login applied after it.
#include "players/login_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ini_file.h"
#include "players_fixture.h"

namespace {

using platform::MessageAnswer;
using platform::MessageIcon;
using players_test::PlayersTest;

// These are the prompt texts the tests script. An empty name gives kNeedName when registering and
// kChooseName when logging in with Enter in the password box. kAgain asks for the password a
// second time, and kNoPassword asks whether to go on without one.
constexpr const char* kNeedName = "请你输入登录用户（玩家）名！谢谢";
constexpr const char* kChooseName = "请选择用户登录，或重新建立登录用户！";
constexpr const char* kWrong = "请输入正确的密码！";
constexpr const char* kAgain = "请再输入一次密码：";
constexpr const char* kNoPassword = "你确定不建立登录密码吗？建立密码，可以保护你的积分！";

class LoginTest : public PlayersTest {
  protected:
    // The dialog is shown because the tests use isVisible to tell whether it has closed.
    std::unique_ptr<players::LoginDialog> open() {
        auto dialog = std::make_unique<players::LoginDialog>();
        dialog->show();
        return dialog;
    }
    // Writes the names as name0, name1 and so on, in the given order, into the username section of
    // the game ini.
    void listNames(std::initializer_list<const char*> names) {
        int n = 0;
        for (const char* name : names)
            platform::writeIni(ini(), "username", "name" + std::to_string(n++), name);
    }
    std::string ini() { return lanvorn::globals().gameIniPath; }
    QPushButton* button(players::LoginDialog& d, const char* name) { return d.findChild<QPushButton*>(name); }
    void typeName(players::LoginDialog& d, const QString& name) {
        // As typed: the text, then a key other than Enter.
        d.nameBox()->setEditText(name);
        QTest::keyClick(d.nameBox()->lineEdit(), Qt::Key_End);
    }
    // Clears the box first, so the keys replace an earlier attempt instead of adding to it.
    void typePassword(players::LoginDialog& d, const QString& password) {
        d.passwordBox()->clear();
        QTest::keyClicks(d.passwordBox(), password);
    }
    // Returns only the plain files in the given folder under the test directory, by name.
    std::vector<std::string> filesIn(const char* sub) {
        std::vector<std::string> names;
        for (const QString& name : QDir(dir.path() + "/" + sub).entryList(QDir::Files))
            names.push_back(name.toStdString());
        return names;
    }
    // A registered player 甲 with a password.
    void makePlayer(const char* name, const char* password, std::int32_t points = 500) {
        auto& g = lanvorn::globals();
        g.playerName = name;
        // The record keeps the hash, not the text. value() assumes hashing succeeded; an empty
        // password is hashed as well.
        g.playerPassword = players::hashPassword(password).value();
        g.recordPath = players::recordPathFor(name);
        g.seatPoints[1] = g.seatPoints[2] = g.seatPoints[3] = points;
        // A failed ASSERT returns only from this helper; the calling test goes on.
        ASSERT_TRUE(players::writePlayerRecord());
        // The name and password are cleared after the write, so no one is logged in and the dialog
        // has to read the record itself.
        g.playerName.clear();
        g.playerPassword.clear();
    }
};

// On a first start with no list, the dialog offers 仓号. Pressing 登录 with no password registers that
// name as name0, creates its record with 888 points in seat 1 and loads its new profile, whose
// jishu is 10.
TEST_F(LoginTest, FirstStartRegistersTheOfferedNameAndCreatesThePlayer) {
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "新建vu游戏玩家：");
    EXPECT_EQ(dialog->nameBox()->currentText(), "仓号");
    EXPECT_EQ(dialog->size(), players_test::clientSize(294, 195));
    QTest::mouseClick(button(*dialog, "登录"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    const auto& g = lanvorn::globals();
    EXPECT_EQ(platform::readIni(ini(), "username", "name0"), "仓号");
    // An addname of -1 selects the last listed name, as ThePreselectedName checks.
    EXPECT_EQ(platform::readIni(ini(), "username", "addname"), "-1");
    EXPECT_EQ(g.loggedIn, 1);
    EXPECT_EQ(g.playerName, "仓号");
    EXPECT_EQ(g.playerPassword, "");
    EXPECT_EQ(g.seatPoints[1], 888);
    EXPECT_EQ(g.scoreTable[1][5], "∑￥:888");
    EXPECT_EQ(g.userIniPath, folder + "/user/仓号.ini");
    EXPECT_TRUE(platform::fileExists(folder + "/image/仓号jf.img"));
    EXPECT_EQ(platform::readIni(g.userIniPath, "guize", "jishu"), "10") << "the profile was loaded";
}

// inputs answers the confirmation box in order. A nullopt cancels it, and the no-password question
// that follows takes the next entry of questions. In the first case "other" does not match "pw"
// and "pw" then does; Yes goes on without a password; No returns to the confirmation box.
TEST_F(LoginTest, NewPlayerConfirmsThePassword) {
    const struct {
        const char* title;
        std::vector<std::optional<std::string>> inputs;  // nullopt: cancel
        std::vector<MessageAnswer> questions;            // answers to "no password?"
        bool keepsPassword;
    } cases[] = {
        {"mismatch then match", {"other", "pw"}, {}, true},
        {"cancel, Yes", {std::nullopt}, {MessageAnswer::Yes}, false},
        {"cancel, No, match", {std::nullopt, "pw"}, {MessageAnswer::No}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case gets a fresh name, 新0, 新1 or 新2, so each one registers a new player.
        const QString name = QString("新%1").arg(n++);
        auto dialog = open();
        typeName(*dialog, name);
        typePassword(*dialog, "pw");
        std::size_t q = 0;
        for (const auto& input : c.inputs) {
            // The confirmation box must carry the player's name followed by 确认密码： as its caption,
            // with password echo.
            prompts->expectInput(kAgain, input).caption(name.toStdString() + "确认密码：").password(true);
            if (!input)
                prompts->expectMessage(kNoPassword, c.questions[q++])
                    .buttons(platform::MessageButtons::YesNo);
        }
        QTest::mouseClick(button(*dialog, "登录"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        const auto& g = lanvorn::globals();
        EXPECT_EQ(g.loggedIn, 1);
        EXPECT_EQ(g.playerName, name.toStdString());
        EXPECT_EQ(players::passwordMatches(g.playerPassword, "pw"), c.keepsPassword);
        EXPECT_EQ(g.playerPassword.empty(), !c.keepsPassword);
    }
}

// Each of four wrong tries shows kWrong and empties the password box, and the fourth also warns.
// The count is back at 0 afterwards, so the right password then logs in and loads 500 points from
// the record. An already listed name is not added again.
TEST_F(LoginTest, WrongAndRightPasswordsAndTheFourthRefusal) {
    makePlayer("甲", "pw");
    listNames({"甲"});
    auto dialog = open();
    EXPECT_EQ(dialog->nameBox()->currentText(), "甲");
    auto& g = lanvorn::globals();
    for (int i = 1; i <= 4; ++i) {
        prompts->expectMessage(kWrong, MessageAnswer::Ok).icon(MessageIcon::Information);
        if (i == 4)
            prompts->expectMessage("请重新选择玩家登录，或取消登录", MessageAnswer::Ok)
                .icon(MessageIcon::Warning);
        // "PW" differs from "pw" only in case, so the check is case-sensitive.
        typePassword(*dialog, "PW");
        QTest::keyClick(dialog->passwordBox(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->passwordBox()->text(), "");
        EXPECT_EQ(g.loggedIn, 0);
    }
    EXPECT_EQ(g.wrongPasswordCount, 0);
    typePassword(*dialog, "pw");
    QTest::keyClick(dialog->passwordBox(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(g.loggedIn, 1);
    EXPECT_EQ(g.seatPoints[2], 500);
    EXPECT_EQ(platform::readIni(ini(), "username", "name1"), "")
        << "a listed name logs in without registering";
}

TEST_F(LoginTest, ADamagedRecordRefusesTheLoginAndStaysAsItIs) {
    makePlayer("甲", "");
    const std::string path = folder + "/image/甲jf.img";
    std::string bytes = bytesOf(path);
    // Flipping the lowest bit of the middle byte damages the record. The login must be refused
    // with kWrong, and the file must be left exactly as damaged.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
    ASSERT_TRUE(platform::writeFileAtomically(path, bytes));
    listNames({"甲"});
    auto dialog = open();
    prompts->expectMessage(kWrong, MessageAnswer::Ok);
    QTest::keyClick(dialog->passwordBox(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(bytesOf(path), bytes);
}

// Another OS user's record (his own, 0600) in a program folder they share.
TEST_F(LoginTest, ARecordThisUserMayNotReadIsToldAsSuchAndNothingIsWritten) {
    // The record is given to another owner with mode 0600. Each attempt then runs inside a
    // WithoutPrivileges scope, where the read is expected to be refused.
    makePlayer("甲", "pw");
    const std::string path = folder + "/image/甲jf.img";
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    listNames({"甲"});
    const std::string list = bytesOf(ini());
    const std::string record = bytesOf(path);
    // Right, wrong and empty passwords, by button and by Enter, all get the same permission
    // message. The wrong-password count stays 0 because a record that was never read checks no
    // password.
    const struct {
        const char* password;
        bool byButton;  // 登录, else Enter in the password box
    } cases[] = {{"pw", false}, {"wrong", true}, {"", false}, {"pw", true}};
    auto dialog = open();
    auto& g = lanvorn::globals();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        typePassword(*dialog, c.password);
        prompts->expectMessage("无法读取玩家记录 image/甲jf.img，请检查这个文件的权限。", MessageAnswer::Ok)
            .caption("信息：")
            .icon(MessageIcon::Warning);
        {
            players_test::WithoutPrivileges plainUser;
            if (c.byButton) {
                QTest::mouseClick(button(*dialog, "登录"), Qt::LeftButton);
            } else {
                QTest::keyClick(dialog->passwordBox(), Qt::Key_Return);
            }
        }
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(g.loggedIn, 0);
        EXPECT_EQ(g.wrongPasswordCount, 0) << "no wrong password was typed";
    }
    // Nothing is written: the record and the list keep their bytes, image holds only the one
    // record, and no profile is created.
    EXPECT_EQ(bytesOf(path), record);
    EXPECT_EQ(bytesOf(ini()), list);
    EXPECT_EQ(QDir(dir.path() + "/image").entryList(QDir::Files).size(), 1);
    EXPECT_EQ(QDir(dir.path() + "/user").entryList(QDir::Files).size(), 0);
    // Once he may read it, the same name logs in.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    // With the mode back at 0644 the same dialog, still open, logs him in.
    typePassword(*dialog, "pw");
    {
        players_test::WithoutPrivileges plainUser;
        QTest::keyClick(dialog->passwordBox(), Qt::Key_Return);
    }
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(g.loggedIn, 1);
    EXPECT_EQ(g.seatPoints[1], 500);
}

// Cancel logs in as 访客 with loggedIn 0 and 10 points per seat. ruleBasePoints becomes 1 even
// though the guest's profile sets jishu to 30, and no record file is created for the guest.
TEST_F(LoginTest, TheGuestPlaysWithTenPointsAndBasePointsOne) {
    platform::writeIni(folder + "/user/访客.ini", "guize", "jishu", "30");
    auto dialog = open();
    QTest::mouseClick(button(*dialog, "取消"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    const auto& g = lanvorn::globals();
    EXPECT_EQ(g.loggedIn, 0);
    EXPECT_EQ(g.playerName, "访客");
    EXPECT_EQ(g.eastName, "访客");
    EXPECT_EQ(g.seatPoints[1], 10);
    EXPECT_EQ(g.seatPoints[3], 10);
    EXPECT_EQ(g.ruleBasePoints, 1);
    EXPECT_EQ(g.userIniPath, folder + "/user/访客.ini");
    EXPECT_FALSE(platform::fileExists(folder + "/image/访客jf.img"));
}

TEST_F(LoginTest, EscapeAndTheCloseBoxAreIgnored) {
    // Neither Esc nor a close request hides the dialog.
    auto dialog = open();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();  // the window manager's close (its button, Alt+F4)
    EXPECT_TRUE(dialog->isVisible());
    // A title bar and no button: Qt then asks the window manager (Motif hints) for moving and
    // resizing only, and window managers that follow those hints show no close button.
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType hint :
         {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::FramelessWindowHint})
        EXPECT_FALSE(flags.testFlag(hint)) << hint;
}

// With three names, addname -1, 3 and 9 select the last entry (2) and -2 selects none (-1). A
// non-numeric or missing value selects 0, and 1 selects 1. With reloginRequested set, addname 2 is
// ignored and index 0 is chosen.
TEST_F(LoginTest, ThePreselectedName) {
    const struct {
        const char* addname;  // nullptr: missing
        int index;
    } cases[] = {{"-1", 2}, {"3", 2}, {"9", 2}, {"-2", -1}, {"abc", 0}, {nullptr, 0}, {"1", 1}};
    listNames({"A", "B", "C"});
    for (const auto& c : cases) {
        platform::writeIni(ini(), "username", "addname", c.addname ? c.addname : "");
        auto dialog = open();
        EXPECT_EQ(dialog->nameBox()->currentIndex(), c.index) << (c.addname ? c.addname : "missing");
        EXPECT_EQ(lanvorn::globals().listedPlayerCount, 3);
        dialog->loginAsGuest();
    }
    lanvorn::globals().reloginRequested = 1;
    platform::writeIni(ini(), "username", "addname", "2");
    auto dialog = open();
    EXPECT_EQ(dialog->nameBox()->currentIndex(), 0);
    dialog->loginAsGuest();
}

// The chosen index is stored both in the ini's addname and in selectedPlayerIndex.
TEST_F(LoginTest, ChoosingFromTheListStoresItsNumber) {
    listNames({"A", "B", "C"});
    auto dialog = open();
    dialog->choosePlayerFromList(1);
    EXPECT_EQ(platform::readIni(ini(), "username", "addname"), "1");
    EXPECT_EQ(lanvorn::globals().selectedPlayerIndex, 1);
    dialog->loginAsGuest();
}

// Enter in the name box appends the typed name under the next key even when it is already listed,
// so "A" also becomes name1 and addname goes back to -1.
TEST_F(LoginTest, EnterInTheNameBoxAddsTheNameEvenTwice) {
    listNames({"A"});
    auto dialog = open();
    typeName(*dialog, "A");
    QTest::keyClick(dialog->nameBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(platform::readIni(ini(), "username", "name1"), "A");
    EXPECT_EQ(platform::readIni(ini(), "username", "addname"), "-1");
    dialog->loginAsGuest();
}

// Each name is tried three ways: Enter in the name box, 登录, and Enter in the password box. Empty
// and blank names get a different message on the last path; every other name gets the same one on
// all three. The list keeps its bytes and no record is made.
TEST_F(LoginTest, RefusedNamesSayWhyAndWriteNothing) {
    const char* const kBadCharacter =
        "玩家名不能含有这些符号：\\ / : * ? ＂ < > | ：，也不能含有控制字符或表情符号。";
    const char* const kTooLong = "玩家名太长，请换一个短一点的名字。";
    const char* const kGuest = "“访客”是游客登录用的名字，请换一个名字。";
    // Hangul and a character beyond the basic plane get kUnsavable rather than kBadCharacter.
    // Blanks around " 访客 " are dropped before the guest-name check.
    const char* const kUnsavable = "玩家名中有不能保存的文字，请换一个名字。";
    const struct {
        std::string name;
        const char* registering;  // the box of Enter in the name box and of 登录
        const char* loggingIn;    // the box of Enter in the password box
    } cases[] = {
        {"", kNeedName, kChooseName},
        {"   ", kNeedName, kChooseName},
        {"a/b", kBadCharacter, kBadCharacter},
        {"a\\b", kBadCharacter, kBadCharacter},
        {"a:b", kBadCharacter, kBadCharacter},
        {"a|b", kBadCharacter, kBadCharacter},
        {"a\"b", kBadCharacter, kBadCharacter},
        {"甲：乙", kBadCharacter, kBadCharacter},
        {"a\tb", kBadCharacter, kBadCharacter},
        {"😀", kBadCharacter, kBadCharacter},
        {"a\u200Bb", kBadCharacter, kBadCharacter},
        {"김철수", kUnsavable, kUnsavable},
        {"甲\U00020000", kUnsavable, kUnsavable},
        {std::string(240, 'x'), kTooLong, kTooLong},
        {"访客", kGuest, kGuest},
        {" 访客 ", kGuest, kGuest},
    };
    listNames({"A"});
    const std::string before = bytesOf(ini());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = open();
        typeName(*dialog, QString::fromStdString(c.name));
        prompts->expectMessage(c.registering, MessageAnswer::Ok)
            .caption("信息：")
            .icon(MessageIcon::Information);
        QTest::keyClick(dialog->nameBox()->lineEdit(), Qt::Key_Return);
        typeName(*dialog, QString::fromStdString(c.name));
        prompts->expectMessage(c.registering, MessageAnswer::Ok)
            .caption("信息：")
            .icon(MessageIcon::Information);
        QTest::mouseClick(button(*dialog, "登录"), Qt::LeftButton);
        typeName(*dialog, QString::fromStdString(c.name));
        // The flag is set so that Enter in the password box handles the name as a listed one,
        // which is the path that shows loggingIn.
        lanvorn::globals().playerNameListed = 1;
        prompts->expectMessage(c.loggingIn, MessageAnswer::Ok)
            .caption("信息：")
            .icon(MessageIcon::Information);
        QTest::keyClick(dialog->passwordBox(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(lanvorn::globals().loggedIn, 0);
        EXPECT_EQ(bytesOf(ini()), before);
        dialog->loginAsGuest();
    }
    EXPECT_EQ(QDir(dir.path() + "/image").entryList(QDir::Files).size(), 0);
}

TEST_F(LoginTest, BlanksAroundATypedNameAreDropped) {
    // Only the ASCII blanks and tabs, which the list cannot keep; a full-width blank is kept.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {" Tom ", "Tom"},
        {"\tTom", "Tom"},
        {"Tom\u3000", "Tom\u3000"},
        {" \u3000Tom\u3000\t", "\u3000Tom\u3000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts with no list and an empty image folder, so the name registers afresh as
        // name0.
        QFile::remove(QString::fromStdString(ini()));
        QDir(dir.path() + "/image").removeRecursively();
        QDir().mkpath(dir.path() + "/image");
        auto dialog = open();
        typeName(*dialog, QString::fromUtf8(c.typed));
        QTest::mouseClick(button(*dialog, "登录"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        const auto& g = lanvorn::globals();
        const std::string kept = c.kept;
        EXPECT_EQ(g.loggedIn, 1);
        EXPECT_EQ(g.playerName, kept);
        EXPECT_EQ(platform::readIni(ini(), "username", "name0"), kept);
        EXPECT_TRUE(platform::fileExists(folder + "/image/" + kept + "jf.img"));
        EXPECT_EQ(g.userIniPath, folder + "/user/" + kept + ".ini");
        // The next start lists him.
        auto again = open();
        EXPECT_EQ(again->nameBox()->count(), 1);
        EXPECT_EQ(again->nameBox()->currentText(), QString::fromUtf8(c.kept));
        again->loginAsGuest();
    }
}

TEST_F(LoginTest, ANameChosenFromTheListIsUsedAsListed) {
    // Full-width blanks are part of a listed name: GBK holds them and the list keeps them.
    const struct {
        const char* listed;
        bool byButton;  // 登录, else Enter in the password box
    } cases[] = {
        {"Tom\u3000", false},
        {"Tom\u3000", true},
        {"\u3000甲", false},
        {"访客\u3000", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed);
        QFile::remove(QString::fromStdString(ini()));
        for (const char* sub : {"/image", "/user"}) {
            QDir(dir.path() + sub).removeRecursively();
            QDir().mkpath(dir.path() + sub);
        }
        // The record is made under the listed name and listed second, after "Tom". Choosing index
        // 1 logs in with the name exactly as listed, even 访客 followed by a full-width blank.
        makePlayer(c.listed, "", 500);
        listNames({"Tom", c.listed});
        auto dialog = open();
        dialog->nameBox()->setCurrentIndex(1);
        dialog->choosePlayerFromList(1);
        if (c.byButton) {
            QTest::mouseClick(button(*dialog, "登录"), Qt::LeftButton);
        } else {
            QTest::keyClick(dialog->passwordBox(), Qt::Key_Return);
        }
        EXPECT_FALSE(dialog->isVisible());
        const auto& g = lanvorn::globals();
        const std::string listed = c.listed;
        EXPECT_EQ(g.loggedIn, 1);
        EXPECT_EQ(g.playerName, listed);
        EXPECT_EQ(g.seatPoints[1], 500);
        EXPECT_EQ(g.seatPoints[3], 500);
        EXPECT_EQ(g.userIniPath, folder + "/user/" + listed + ".ini");
        // No other record, no other profile, and the list only notes the choice.
        EXPECT_EQ(filesIn("image"), std::vector<std::string>{listed + "jf.img"});
        EXPECT_EQ(filesIn("user"), std::vector<std::string>{listed + ".ini"});
        // The name is not registered again; only addname changes, to the chosen index 1.
        EXPECT_EQ(platform::readIni(ini(), "username", "name2"), "");
        EXPECT_EQ(platform::readIni(ini(), "username", "addname"), "1");
    }
}

TEST_F(LoginTest, ANameTheListCannotKeepIsNotPlayed) {
    // game.ini cannot be replaced while the program folder is read-only; image/ and user/ can be.
    auto dialog = open();
    typeName(*dialog, "甲");
    {
        // The program folder is read-only only during the first click.
        players_test::ReadOnlyFolder readOnly(folder);
        prompts->expectMessage("无法保存玩家名单，游戏不能记住这个玩家！", MessageAnswer::Ok)
            .icon(MessageIcon::Warning);
        QTest::mouseClick(button(*dialog, "登录"), Qt::LeftButton);
    }
    EXPECT_TRUE(dialog->isVisible());
    const auto& g = lanvorn::globals();
    EXPECT_EQ(g.loggedIn, 0);
    // playerNameListed stays 0, so the next 登录 tries writing the list again.
    EXPECT_EQ(g.playerNameListed, 0) << "登录 tries the list again";
    EXPECT_FALSE(platform::fileExists(folder + "/image/甲jf.img"));
    EXPECT_FALSE(platform::fileExists(folder + "/user/甲.ini"));
    // Once the list can be written, 登录 goes on.
    QTest::mouseClick(button(*dialog, "登录"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(platform::readIni(ini(), "username", "name0"), "甲");
    EXPECT_EQ(g.loggedIn, 1);
}

TEST_F(LoginTest, AFailedRecordWriteIsToldAndTheLoginGoesOn) {
    // With the image folder gone the record cannot be written. After a warning the login still
    // goes on with 888 points.
    QDir(dir.path() + "/image").removeRecursively();
    auto dialog = open();
    typeName(*dialog, "甲");
    prompts->expectMessage("无法保存玩家记录，积分将不能保存！", MessageAnswer::Ok)
        .icon(MessageIcon::Warning);
    QTest::keyClick(dialog->passwordBox(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(lanvorn::globals().loggedIn, 1);
    EXPECT_EQ(lanvorn::globals().seatPoints[1], 888);
}

TEST_F(LoginTest, ANewPasswordThatCannotBeHashedCreatesNoPlayer) {
    auto dialog = open();
    typeName(*dialog, "甲");
    typePassword(*dialog, "pw");
    // More memory than the hash can ever have: hashing fails as it does when memory runs out.
    players::setHashLimits({players::minimumHashLimits().opsLimit, SIZE_MAX});
    prompts->expectInput(kAgain, std::string("pw"));
    prompts->expectMessage("内存不足，无法建立玩家记录，请关闭其他程序后再试！", MessageAnswer::Ok)
        .icon(MessageIcon::Warning);
    QTest::mouseClick(button(*dialog, "登录"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    auto& g = lanvorn::globals();
    EXPECT_EQ(g.loggedIn, 0);
    EXPECT_EQ(g.playerName, "");
    EXPECT_EQ(g.playerPassword, "");
    EXPECT_FALSE(platform::fileExists(folder + "/image/甲jf.img"));
    EXPECT_FALSE(platform::fileExists(folder + "/user/甲.ini"));
    // With memory back, the same 登录 creates him with his password.
    players::setHashLimits(players::minimumHashLimits());
    prompts->expectInput(kAgain, std::string("pw"));
    QTest::mouseClick(button(*dialog, "登录"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(g.loggedIn, 1);
    EXPECT_TRUE(players::passwordMatches(g.playerPassword, "pw"));
    players::loadPlayerRecord();
    EXPECT_EQ(g.recordPassword, g.playerPassword);
}

// The list holds 300 names. Opening the dialog may read the ini at most once, and registering a
// new name at most twice. The new name lands at name300, the first free key, and the new profile
// carries its default entries.
TEST_F(LoginTest, EachFileIsReadOncePerStepHoweverLongTheList) {
    std::string list = "[username]\n";
    for (int n = 0; n < 300; ++n) list += "name" + std::to_string(n) + "=玩家" + std::to_string(n) + "\n";
    ASSERT_TRUE(platform::writeFileAtomically(ini(), list));
    const std::size_t atStart = platform::iniFileReads();
    auto dialog = open();
    EXPECT_EQ(dialog->nameBox()->count(), 300);
    EXPECT_LE(platform::iniFileReads() - atStart, 1u) << "opening the window";
    typeName(*dialog, "新人");
    const std::size_t beforeLogin = platform::iniFileReads();
    QTest::mouseClick(button(*dialog, "登录"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    // The list once to find the free key, the new profile once for the five loaders.
    EXPECT_LE(platform::iniFileReads() - beforeLogin, 2u) << "registering, creating and applying";
    EXPECT_EQ(platform::readIni(ini(), "username", "name300"), "新人");
    EXPECT_EQ(platform::readIni(ini(), "username", "addname"), "-1");
    EXPECT_EQ(platform::readIni(lanvorn::globals().userIniPath, "wanjianame", "xijianame"), "老九");
    EXPECT_EQ(platform::readIni(lanvorn::globals().userIniPath, "wavplay", "play9"), "1");
}

// The banner timer runs at 2500 ms. The text starts hidden, stays hidden after the first blink and
// shows after the second; logging in as guest stops the timer.
TEST_F(LoginTest, TheBannerBlinksFromHidden) {
    auto dialog = open();
    EXPECT_EQ(dialog->bannerTimer()->interval(), 2500);
    EXPECT_TRUE(dialog->bannerTimer()->isActive());
    QWidget* text = dialog->findChild<QWidget*>("文字");
    EXPECT_FALSE(text->isVisible());
    dialog->blinkLoginBanner();
    EXPECT_FALSE(text->isVisible());
    dialog->blinkLoginBanner();
    EXPECT_TRUE(text->isVisible());
    dialog->loginAsGuest();
    EXPECT_FALSE(dialog->bannerTimer()->isActive());
}

}  // namespace
