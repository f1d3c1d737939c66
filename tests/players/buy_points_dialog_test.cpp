// The top-up window: the checks before buying, adding and setting for all three seats, the total
// column, the record on disk, saturation, a failed write, and the amount box with its arrows.
#include "players/buy_points_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <climits>

#include "account_fixture.h"

namespace settings_test {
namespace {

using lanvorn::globals;
using players::BuyPointsDialog;

class BuyPointsDialogTest : public AccountTest {
  protected:
    static QLineEdit* amountBox(BuyPointsDialog& d) { return unit<QLineEdit>(d, "点数"); }
    // Selects the whole box first so typed text replaces the contents instead of adding to them.
    // An empty text is typed as one Backspace over that selection, which leaves the box empty,
    // since typing no keys would leave the old text in place.
    static void typeAmount(BuyPointsDialog& d, const char* text) {
        amountBox(d)->selectAll();
        if (*text == '\0') {
            QTest::keyClick(amountBox(d), Qt::Key_Backspace);
        } else {
            QTest::keyClicks(amountBox(d), QString::fromUtf8(text));
        }
    }
    // Reads seats 1 to 3 of seatPoints and leaves index 0 out. The order is the one
    // BuysForAllThreeSeats compares with the record's east, north and west fields.
    static std::array<std::int32_t, 3> seats() {
        const auto& g = globals();
        return {g.seatPoints[1], g.seatPoints[2], g.seatPoints[3]};
    }
    // Reads column 5 of rows 1 to 3 of scoreTable. These are the cells a successful buy is
    // expected to rewrite as "∑￥:" followed by each seat's new points.
    static std::array<std::string, 3> totals() {
        const auto& g = globals();
        return {g.scoreTable[1][5], g.scoreTable[2][5], g.scoreTable[3][5]};
    }
};

// The login gives 150 points, which the caption reports. Setting clearPointsOnBuy to 1 beforehand
// shows that opening the dialog resets it to 0 and leaves the clear box unchecked, so an earlier
// choice does not carry over.
TEST_F(BuyPointsDialogTest, OpensWithItsCaptionAndFiveHundredSelected) {
    logIn("pw", 150);
    globals().clearPointsOnBuy = 1;
    BuyPointsDialog dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "甲买点：  【还剩150点】");
    EXPECT_EQ(dialog.size(), players_test::clientSize(333, 180));
    EXPECT_EQ(amountBox(dialog)->text().toStdString(), "500");
    EXPECT_EQ(amountBox(dialog)->selectedText().toStdString(), "500");
    // Focus starts in the password box, which echoes as a password, while the default amount 500
    // stays selected so that typing in the amount box replaces it.
    EXPECT_EQ(dialog.focusWidget(), unit<QWidget>(dialog, "确认密码"));
    EXPECT_EQ(unit<QLineEdit>(dialog, "确认密码")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(unit<QLabel>(dialog, "身份验证")->text().toStdString(), "身份验证[输入玩家密码]");
    EXPECT_EQ(unit<QLabel>(dialog, "买进点数")->text().toStdString(), "买进点数：");
    EXPECT_EQ(unit<QLabel>(dialog, "提示")->text().toStdString(), "★每次买进点数不超过1000点。");
    EXPECT_FALSE(unit<QCheckBox>(dialog, "清除")->isChecked());
    EXPECT_EQ(globals().clearPointsOnBuy, 0);
}

// Successful top-ups: the three seats, the total column and the record on disk.
TEST_F(BuyPointsDialogTest, BuysForAllThreeSeats) {
    // before seeds the three seats through logIn. after is what the seats, the total column and
    // the record on disk must all hold once the buy succeeds.
    struct Case {
        const char* what;
        const char* amount;
        bool clear;
        std::array<std::int32_t, 3> before;
        std::array<std::int32_t, 3> after;
    };
    // Adding puts the amount on each seat: 100+300=400, 200+300=500, -50+300=250. Setting replaces
    // each seat with the amount, and a lone "-" counts as 0. In the last case INT_MAX-100+300 and
    // INT_MAX+300 would overflow, so both stop at INT_MAX, while 5+300 gives 305.
    const Case cases[] = {
        {"add 300", "300", false, {100, 200, -50}, {400, 500, 250}},
        {"set 300", "300", true, {100, 200, -50}, {300, 300, 300}},
        {"add 0", "0", false, {100, 200, -50}, {100, 200, -50}},
        {"a lone minus adds 0", "-", false, {100, 200, -50}, {100, 200, -50}},
        {"set 0", "0", true, {100, 200, -50}, {0, 0, 0}},
        {"add 1000", "1000", false, {0, 0, 0}, {1000, 1000, 1000}},
        {"saturates at the top", "300", false, {INT_MAX - 100, INT_MAX, 5}, {INT_MAX, INT_MAX, 305}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logIn("pw", c.before[0], c.before[1], c.before[2]);
        BuyPointsDialog dialog;
        dialog.show();
        QTest::keyClicks(unit<QLineEdit>(dialog, "确认密码"), "pw");
        typeAmount(dialog, c.amount);
        if (c.clear) click(dialog, "清除");
        // The global flag is expected to follow the check box at once, before 买点 is pressed.
        EXPECT_EQ(globals().clearPointsOnBuy, c.clear ? 1 : 0);
        // The message is scripted before the click that raises it. It quotes only the first seat's
        // new points and carries no icon.
        prompts
            ->expectMessage("买点成功，你现在的点数是【" + std::to_string(c.after[0]) + "】点。",
                            platform::MessageAnswer::Ok)
            .icon(platform::MessageIcon::None);
        click(dialog, "买点");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(seats(), c.after);
        const std::array<std::string, 3> expectedTotals = {"∑￥:" + std::to_string(c.after[0]),
                                                           "∑￥:" + std::to_string(c.after[1]),
                                                           "∑￥:" + std::to_string(c.after[2])};
        EXPECT_EQ(totals(), expectedTotals);
        const players::RecordFields record = onDisk();
        EXPECT_EQ((std::array<std::int32_t, 3>{record.east, record.north, record.west}), c.after);
        // The rewritten record must still hold a password that checks against "pw", so saving the
        // points keeps the stored password.
        EXPECT_TRUE(players::passwordMatches(record.password, "pw"));
    }
}

// Each refusal leaves the dialog open and the points, the column and the record as they were.
TEST_F(BuyPointsDialogTest, RefusesAndStaysOpen) {
    struct Case {
        const char* what;
        bool loggedIn;
        const char* password;
        const char* amount;
        const char* message;
        const char* caption;
    };
    // Each refusal has its own message and caption. The guest case uses the default caption, and a
    // wrong password and an empty one get the same message.
    const Case cases[] = {
        {"guest", false, "pw", "300", "你还没有登录，请登录后再买点！", platform::kDefaultCaption},
        {"empty amount", true, "pw", "", "     请输入你需要买进的点数，每次买点不超过1000点。", "输入点数！"},
        {"wrong password", true, "pX", "300", "身份验证失败，密码错误！", "密码错误！"},
        {"no password typed", true, "", "300", "身份验证失败，密码错误！", "密码错误！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logIn("pw");
        // logIn always leaves a logged-in player, so the guest case clears the flag by hand
        // afterwards.
        globals().loggedIn = c.loggedIn ? 1 : 0;
        // A known total is put in place so that a refusal which rewrote the column would show up
        // in the check below.
        globals().scoreTable[1][5] = "∑￥:100";
        const std::string before = bytesOf(globals().recordPath);
        BuyPointsDialog dialog;
        dialog.show();
        QTest::keyClicks(unit<QLineEdit>(dialog, "确认密码"), c.password);
        typeAmount(dialog, c.amount);
        prompts->expectMessage(c.message, platform::MessageAnswer::Ok)
            .caption(c.caption)
            .icon(platform::MessageIcon::Information);
        click(dialog, "买点");
        EXPECT_TRUE(dialog.isVisible());
        // These are the seats the expectations assume logIn("pw") leaves when no points are given:
        // 100, 200 and -50.
        EXPECT_EQ(seats(), (std::array<std::int32_t, 3>{100, 200, -50}));
        EXPECT_EQ(globals().scoreTable[1][5], "∑￥:100");
        EXPECT_EQ(bytesOf(globals().recordPath), before);
        dialog.reject();
    }
}

// The amount stays at its default 500. Only the click runs with the image folder read-only, so
// saving the record fails with a warning. Afterwards the seats, the already-set total in row 2,
// the empty cell in row 1 and the file bytes must all be as they were before.
TEST_F(BuyPointsDialogTest, AFailedWriteRollsBackAndStaysOpen) {
    logIn("pw");
    globals().scoreTable[2][5] = "∑￥:200";
    const std::string before = bytesOf(globals().recordPath);
    BuyPointsDialog dialog;
    dialog.show();
    QTest::keyClicks(unit<QLineEdit>(dialog, "确认密码"), "pw");
    prompts->expectMessage("保存积分失败，本次买点没有生效！", platform::MessageAnswer::Ok)
        .icon(platform::MessageIcon::Warning);
    {
        // The scope ends right after the click, so the folder is writable again for the checks
        // that follow.
        ReadOnlyFolder readOnly(folder + "/image");
        click(dialog, "买点");
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(seats(), (std::array<std::int32_t, 3>{100, 200, -50}));
    EXPECT_EQ(globals().scoreTable[2][5], "∑￥:200");
    EXPECT_EQ(globals().scoreTable[1][5], "");
    EXPECT_EQ(bytesOf(globals().recordPath), before);
}

// Amounts above 1000 or below zero put back the default 500. A lone "-" and an empty box are kept
// as they are, and characters that are not digits are dropped, so "7x" shows "7".
TEST_F(BuyPointsDialogTest, TheAmountBoxKeepsWithinZeroToAThousand) {
    logIn("pw");
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case typedCases[] = {{"1001", "500"}, {"1000", "1000"}, {"-5", "500"},
                               {"-", "-"},      {"", ""},         {"7x", "7"}};
    for (const Case& c : typedCases) {
        SCOPED_TRACE(c.typed);
        BuyPointsDialog dialog;
        typeAmount(dialog, c.typed);
        EXPECT_EQ(amountBox(dialog)->text().toStdString(), c.shown);
    }
    struct Step {
        const char* start;
        const char* arrow;
        const char* shown;
    };
    // The arrows step by one and stop at 0 and 1000. An empty box counts as 0, so the up arrow
    // turns it into 1.
    const Step steps[] = {{"1000", "点数加", "1000"}, {"999", "点数加", "1000"}, {"0", "点数减", "0"},
                          {"1", "点数减", "0"},       {"", "点数加", "1"},       {"500", "点数减", "499"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.start) + " " + s.arrow);
        BuyPointsDialog dialog;
        typeAmount(dialog, s.start);
        unit<QToolButton>(dialog, s.arrow)->click();
        EXPECT_EQ(amountBox(dialog)->text().toStdString(), s.shown);
    }
}

// The same checks are run once with the 取消 button and once with Esc. Both must hide the dialog and
// leave the seats and the record untouched, even though a correct password was typed.
TEST_F(BuyPointsDialogTest, CancelAndEscChangeNothing) {
    logIn("pw");
    const std::string before = bytesOf(globals().recordPath);
    for (bool esc : {false, true}) {
        BuyPointsDialog dialog;
        dialog.show();
        QTest::keyClicks(unit<QLineEdit>(dialog, "确认密码"), "pw");
        if (esc) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            click(dialog, "取消");
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(seats(), (std::array<std::int32_t, 3>{100, 200, -50}));
        EXPECT_EQ(bytesOf(globals().recordPath), before);
    }
}

}  // namespace
}  // namespace settings_test
