// The rules window: pending copies, the keys 确定 writes and their order, the base points box,
// the enable rules of the bank choice, and 取消 and Esc.
#include "players/rules_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <map>

#include "platform/ini_file.h"
#include "settings_fixture.h"

namespace settings_test {
namespace {

using lanvorn::globals;
using players::RulesDialog;

// The text must match exactly, \r\n included, because BasePointsBox expects the message by this
// string.
constexpr const char* kRangeMessage = "最大计点基数50点，最小计点基数1点；\r\n请重新输入你希望的计点基数。";
// The order in which 确定 writes the guize keys, which iniKeys reports when the profile started
// without any of them.
constexpr const char* kKeyOrder[] = {"jishu",        "zhuanzhuang",    "tuozhuang", "fangqi1",  "fangqi2",
                                     "zhengmengfan", "zhuanzhuangfan", "xianfan",   "buxianfan"};

class RulesDialogTest : public SettingsTest {
  protected:
    // The profile a first login writes, in its own key order.
    void writeDefaultProfile() {
        // Writes jishu last, where kKeyOrder puts it first, so a later byte comparison catches any
        // rewrite that moves or retypes a key.
        const std::map<std::string, std::string> values = defaults();
        for (const char* key : {"zhuanzhuang", "tuozhuang", "fangqi1", "fangqi2", "zhengmengfan",
                                "zhuanzhuangfan", "xianfan", "buxianfan", "jishu"}) {
            ASSERT_TRUE(platform::writeIni(ini(), "guize", key, values.at(key)));
        }
    }
    // Text forms of SettingsTest's first-login rules, for example jishu "10" for ruleBasePoints 10
    // and zhuanzhuang "0" for ruleBankRotates 0.
    static std::map<std::string, std::string> defaults() {
        return {{"zhuanzhuang", "0"}, {"tuozhuang", "1"},    {"fangqi1", "1"},
                {"fangqi2", "1"},     {"zhengmengfan", "1"}, {"jishu", "10"},
                {"xianfan", "0"},     {"buxianfan", "1"},    {"zhuanzhuangfan", "1"}};
    }
    // Reads every key in the guize section into a map, so comparing maps ignores order but catches
    // a key that was added or left out.
    std::map<std::string, std::string> profile() {
        std::map<std::string, std::string> values;
        for (const std::string& key : platform::iniKeys(ini(), "guize")) {
            values[key] = platform::readIni(ini(), "guize", key);
        }
        return values;
    }
    static QLineEdit* baseBox(RulesDialog& d) { return unit<QLineEdit>(d, "基数框"); }
    static bool ticked(RulesDialog& d, const char* name) {
        return unit<QAbstractButton>(d, name)->isChecked();
    }
    static bool enabled(RulesDialog& d, const char* name) { return unit<QWidget>(d, name)->isEnabled(); }
    // The profile path that SettingsTest::SetUp sets for the player 甲.
    const std::string& ini() { return globals().userIniPath; }
};

TEST_F(RulesDialogTest, OkWithoutChangeLeavesTheProfileByteIdentical) {
    writeDefaultProfile();
    const std::string before = bytesOf(ini());
    for (bool switchAndBack : {false, true}) {
        RulesDialog dialog;
        dialog.show();
        // Switching to the rotating bank and back ends on the starting choice, so 确定 must write
        // nothing, and the bank globals keep their first-login values of 1 and 0.
        if (switchAndBack) {
            click(dialog, "打转庄单选框");
            click(dialog, "打叫庄单选框");
        }
        click(dialog, "确定");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // A byte comparison catches any change of text, order or layout in the file, not only in
        // the values.
        EXPECT_EQ(bytesOf(ini()), before) << "switched: " << switchAndBack;
        EXPECT_EQ(globals().ruleCallBankEachGame, 1);
        EXPECT_EQ(globals().ruleBankRotates, 0);
    }
}

// Each change writes its keys only and sets its rule; the other keys keep their text.
TEST_F(RulesDialogTest, EachChangeWritesExactlyItsKeys) {
    struct Case {
        const char* what;
        std::function<void(RulesDialog&)> act;
        std::map<std::string, std::string> written;
        std::function<bool()> rule;
    };
    // `g` is a reference, so each rule lambda reads the globals after 确定 rather than when the
    // array is built.
    const auto& g = globals();
    const Case cases[] = {
        {"rotating bank",
         [](RulesDialog& d) { click(d, "打转庄单选框"); },
         {{"zhuanzhuang", "1"}},
         [&] { return g.ruleBankRotates == 1 && g.ruleCallBankEachGame == 0; }},
        {"fan cap three",
         [](RulesDialog& d) { click(d, "限制3翻框"); },
         {{"xianfan", "1"}, {"buxianfan", "0"}},
         [&] { return g.ruleFanCapThree == 1 && g.ruleNoFanCap == 0; }},
        {"give up without main card",
         [](RulesDialog& d) { click(d, "放弃1"); },
         {{"fangqi1", "0"}},
         [&] { return g.ruleGiveUpWithoutMainCard == 0; }},
        {"give up few cards",
         [](RulesDialog& d) { click(d, "放弃2"); },
         {{"fangqi2", "0"}},
         [&] { return g.ruleGiveUpFewCards == 0; }},
        {"banker fan",
         [](RulesDialog& d) { click(d, "庄家加翻选择框"); },
         {{"zhuanzhuangfan", "0"}},
         [&] { return g.ruleBankerFan == 0; }},
        {"winner keeps bank, after rotating",
         [](RulesDialog& d) {
             // 胜出拖庄 accepts clicks only while the rotating bank is chosen, so the rotating bank is
             // picked first, and that also writes zhuanzhuang.
             click(d, "打转庄单选框");
             click(d, "胜出拖庄");
         },
         {{"zhuanzhuang", "1"}, {"tuozhuang", "0"}},
         [&] { return g.ruleWinnerKeepsBank == 0 && g.ruleBankRotates == 1; }},
        {"main card fan, after rotating",
         [](RulesDialog& d) {
             // The same holds for 正门加翻选择框, which is enabled only with the rotating bank.
             click(d, "打转庄单选框");
             click(d, "正门加翻选择框");
         },
         {{"zhuanzhuang", "1"}, {"zhengmengfan", "0"}},
         [&] { return g.ruleMainCardFan == 0; }},
        {"ticked twice is unchanged",
         [](RulesDialog& d) {
             // The second click brings the tick back to its start, so nothing is written and the
             // profile must equal the defaults.
             click(d, "放弃2");
             click(d, "放弃2");
         },
         {},
         [&] { return g.ruleGiveUpFewCards == 1; }},
        {"base points",
         [](RulesDialog& d) {
             // selectAll makes the typed "25" replace "10" instead of being appended to it; 25
             // lies within 1..50.
             baseBox(d)->selectAll();
             QTest::keyClicks(baseBox(d), "25");
         },
         {{"jishu", "25"}},
         [&] { return g.ruleBasePoints == 25; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from the default profile and the first-login rules, because the
        // previous case's 确定 changed both.
        writeDefaultProfile();
        auto& gs = globals();
        gs.ruleBankRotates = 0, gs.ruleCallBankEachGame = 1, gs.ruleWinnerKeepsBank = 1;
        gs.ruleGiveUpWithoutMainCard = 1, gs.ruleGiveUpFewCards = 1, gs.ruleMainCardFan = 1;
        gs.ruleBankerFan = 1, gs.ruleFanCapThree = 0, gs.ruleNoFanCap = 1, gs.ruleBasePoints = 10;
        RulesDialog dialog;
        dialog.show();
        c.act(dialog);
        click(dialog, "确定");
        std::map<std::string, std::string> expected = defaults();
        // The expected profile is the defaults with this case's writes laid over them; equality
        // then also proves that no other key was written.
        for (const auto& [key, value] : c.written) expected[key] = value;
        EXPECT_EQ(profile(), expected);
        EXPECT_TRUE(c.rule());
    }
}

// A profile without keys shows the order of the writes: the keys land in the file as written.
TEST_F(RulesDialogTest, EveryChangeIsWrittenInTheGameOrder) {
    // No profile is written here, so the guize section starts empty and the order of its keys is
    // the order in which 确定 wrote them.
    RulesDialog dialog;
    dialog.show();
    // The rotating bank is clicked first because 胜出拖庄 and 正门加翻选择框 take clicks only while it is
    // chosen.
    for (const char* name : {"打转庄单选框", "胜出拖庄", "放弃1", "放弃2", "正门加翻选择框", "限制3翻框"}) {
        click(dialog, name);
    }
    // 庄家加翻选择框 is disabled now; it changes only while the bank is called.
    click(dialog, "打叫庄单选框");
    // With the called bank chosen again, 庄家加翻选择框 can be unticked; choosing the rotating bank
    // afterwards leaves zhuanzhuang at "1".
    click(dialog, "庄家加翻选择框");
    click(dialog, "打转庄单选框");
    baseBox(dialog)->selectAll();
    QTest::keyClicks(baseBox(dialog), "7");
    click(dialog, "确定");
    // jishu is typed last but expected first, so the write order belongs to 确定 and not to the
    // order of the clicks.
    EXPECT_EQ(platform::iniKeys(ini(), "guize"),
              std::vector<std::string>(std::begin(kKeyOrder), std::end(kKeyOrder)));
    const std::map<std::string, std::string> expected = {
        {"jishu", "7"},          {"zhuanzhuang", "1"}, {"tuozhuang", "0"},
        {"fangqi1", "0"},        {"fangqi2", "0"},     {"zhengmengfan", "0"},
        {"zhuanzhuangfan", "0"}, {"xianfan", "1"},     {"buxianfan", "0"}};
    EXPECT_EQ(profile(), expected);
    const auto& g = globals();
    EXPECT_EQ(g.ruleBasePoints, 7);
    EXPECT_EQ(g.ruleBankRotates, 1);
    EXPECT_EQ(g.ruleCallBankEachGame, 0);
    EXPECT_EQ(g.ruleWinnerKeepsBank, 0);
    EXPECT_EQ(g.ruleGiveUpWithoutMainCard, 0);
    EXPECT_EQ(g.ruleGiveUpFewCards, 0);
    EXPECT_EQ(g.ruleMainCardFan, 0);
    EXPECT_EQ(g.ruleBankerFan, 0);
    EXPECT_EQ(g.ruleFanCapThree, 1);
    EXPECT_EQ(g.ruleNoFanCap, 0);
}

// Typed base points: outside 1..50 the message, then "10" selected and pending 10.
TEST_F(RulesDialogTest, BasePointsBox) {
    struct Case {
        // Refused entries expect the range message, after which pending goes back to 10 and the
        // box shows "10" selected.
        const char* typed;  // typed over the selected text; "\b\b" are two Backspaces at the end
        bool refused;
        int pending;
        const char* shown;
    };
    // "-" is refused although it is not a number, while "abc" draws no message and leaves both the
    // box and pending at 10.
    const Case cases[] = {{"0", true, 10, "10"},    {"51", true, 10, "10"}, {"-", true, 10, "10"},
                          {"\b\b", true, 10, "10"}, {"1", false, 1, "1"},   {"50", false, 50, "50"},
                          {"abc", false, 10, "10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RulesDialog dialog;
        dialog.show();
        QLineEdit* box = baseBox(dialog);
        if (c.refused) {
            prompts->expectMessage(kRangeMessage, platform::MessageAnswer::Ok)
                .caption("重新输入计点基数")
                .icon(platform::MessageIcon::Information);
        }
        // The Backspace case deletes from the end: the first press leaves "1", which is in range
        // and becomes pending, and only the second, which empties the box, draws the message.
        if (std::string(c.typed) == "\b\b") {
            // end(false) moves the cursor to the end without selecting anything.
            box->end(false);
            QTest::keyClick(box, Qt::Key_Backspace);
            EXPECT_EQ(globals().pendingBasePoints, 1);
            QTest::keyClick(box, Qt::Key_Backspace);
        } else {
            box->selectAll();
            QTest::keyClicks(box, c.typed);
        }
        EXPECT_EQ(globals().pendingBasePoints, c.pending);
        EXPECT_EQ(box->text().toStdString(), c.shown);
        if (c.refused) {
            // After a refusal the whole text is selected, so the next keys typed replace it.
            EXPECT_EQ(box->selectedText(), box->text());
        }
        // Every message this case expected must have been shown.
        EXPECT_TRUE(prompts->satisfied());
    }
}

TEST_F(RulesDialogTest, TheBankChoiceEnablesItsBoxesAndDisabledBoxesKeepTheirTicks) {
    for (int rotates : {0, 1}) {
        SCOPED_TRACE(rotates);
        auto& g = globals();
        g.ruleBankRotates = rotates;
        // The two bank globals are set as opposites, so exactly one radio opens ticked.
        g.ruleCallBankEachGame = 1 - rotates;
        RulesDialog dialog;
        dialog.show();
        EXPECT_EQ(ticked(dialog, "打转庄单选框"), rotates == 1);
        EXPECT_EQ(ticked(dialog, "打叫庄单选框"), rotates == 0);
        // 庄家加翻选择框 is enabled only with the called bank, while 正门加翻选择框 and 胜出拖庄 are enabled only
        // with the rotating bank.
        EXPECT_EQ(enabled(dialog, "庄家加翻选择框"), rotates == 0);
        EXPECT_EQ(enabled(dialog, "正门加翻选择框"), rotates == 1);
        EXPECT_EQ(enabled(dialog, "胜出拖庄"), rotates == 1);
        // Choosing the other bank flips every one of the enable states checked above.
        click(dialog, rotates == 1 ? "打叫庄单选框" : "打转庄单选框");
        EXPECT_EQ(ticked(dialog, "打转庄单选框"), rotates == 0);
        EXPECT_EQ(ticked(dialog, "打叫庄单选框"), rotates == 1);
        EXPECT_EQ(enabled(dialog, "庄家加翻选择框"), rotates == 1);
        EXPECT_EQ(enabled(dialog, "正门加翻选择框"), rotates == 0);
        EXPECT_EQ(enabled(dialog, "胜出拖庄"), rotates == 0);
        // Disabling a box must not clear its tick: all three start ticked from SettingsTest and
        // stay ticked whichever bank is chosen.
        for (const char* name : {"庄家加翻选择框", "正门加翻选择框", "胜出拖庄"})
            EXPECT_TRUE(ticked(dialog, name));
        // Clicking the ticked radio again keeps it ticked.
        const char* chosen = rotates == 1 ? "打叫庄单选框" : "打转庄单选框";
        click(dialog, chosen);
        EXPECT_TRUE(ticked(dialog, chosen));
        EXPECT_EQ(ticked(dialog, "打转庄单选框"), rotates == 0);
    }
}

TEST_F(RulesDialogTest, BothFanCapKeysOffOpenWithNeitherRadioTicked) {
    auto& g = globals();
    g.ruleFanCapThree = 0;
    // No click can produce both fan cap globals at 0; the dialog opens with neither radio ticked,
    // and once one is clicked the two act as a pair.
    g.ruleNoFanCap = 0;
    RulesDialog dialog;
    dialog.show();
    EXPECT_FALSE(ticked(dialog, "限制3翻框"));
    EXPECT_FALSE(ticked(dialog, "不限制翻"));
    click(dialog, "不限制翻");
    EXPECT_TRUE(ticked(dialog, "不限制翻"));
    EXPECT_FALSE(ticked(dialog, "限制3翻框"));
    click(dialog, "限制3翻框");
    EXPECT_FALSE(ticked(dialog, "不限制翻"));
    // The clicks change only the pending values; the rule globals would change only on 确定.
    EXPECT_EQ(g.pendingFanCapThree, 1);
    EXPECT_EQ(g.pendingNoFanCap, 0);
}

TEST_F(RulesDialogTest, CancelAndEscStoreNothing) {
    writeDefaultProfile();
    const std::string before = bytesOf(ini());
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc);
        RulesDialog dialog;
        dialog.show();
        // Changes are made and then discarded; 关闭 and Esc must both reject the dialog, hide it,
        // and leave the file and the rule globals as SettingsTest set them.
        for (const char* name : {"打转庄单选框", "放弃1", "限制3翻框"}) click(dialog, name);
        baseBox(dialog)->selectAll();
        QTest::keyClicks(baseBox(dialog), "30");
        if (esc) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            click(dialog, "关闭");
        }
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(bytesOf(ini()), before);
        const auto& g = globals();
        EXPECT_EQ(g.ruleBankRotates, 0);
        EXPECT_EQ(g.ruleGiveUpWithoutMainCard, 1);
        EXPECT_EQ(g.ruleFanCapThree, 0);
        EXPECT_EQ(g.ruleBasePoints, 10);
    }
}

// The window as the template lays it out, with the balloon texts as tool tips.
TEST_F(RulesDialogTest, OpensWithTheRulesAndTips) {
    // show() is not called, so the size, the texts, the ticks and pendingBasePoints are all set
    // when the dialog is constructed.
    RulesDialog dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "游戏规则：");
    EXPECT_EQ(dialog.size(), players_test::clientSize(374, 245));
    EXPECT_EQ(baseBox(dialog)->text().toStdString(), "10");
    EXPECT_EQ(globals().pendingBasePoints, 10);
    EXPECT_EQ(unit<QWidget>(dialog, "限制3翻框")->toolTip().toStdString(), "最多只算3翻，即三翻满贯。");
    EXPECT_EQ(unit<QWidget>(dialog, "放弃2")->toolTip().toStdString(),
              "在不能够牌的情况下，低于8张便可丢牌。");
    // The ticks follow SettingsTest's first-login rules: ruleNoFanCap 1 ticks 不限制翻, and
    // ruleFanCapThree 0 leaves 限制3翻框 clear.
    for (const char* name : {"胜出拖庄", "放弃1", "放弃2", "正门加翻选择框", "庄家加翻选择框", "不限制翻"}) {
        EXPECT_TRUE(ticked(dialog, name)) << name;
    }
    EXPECT_FALSE(ticked(dialog, "限制3翻框"));
}

}  // namespace
}  // namespace settings_test
