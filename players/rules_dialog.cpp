// The rules window's handlers.
#include "players/rules_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <string>

#include "platform/numbers.h"
#include "platform/prompter.h"
#include "players/window_look.h"
#include "state/global_state.h"
#include "table/builtin_pictures.h"
#include "table/main_window.h"
#include "table/saved_settings.h"
#include "ui_rules_dialog.h"

namespace players {

using lanvorn::Flag;
using lanvorn::globals;

namespace {

// The profile section every rule key below is written to.
constexpr const char* kRulesSection = "guize";
// Base points must stay within 1 to 50; a value outside that is replaced by the fallback text.
constexpr int kMinBasePoints = 1;
constexpr int kMaxBasePoints = 50;
constexpr const char* kBasePointsFallback = "10";

// A check box after a click: ticked gives 1; any other state unticks it and gives 0.
Flag readTick(QCheckBox* box) {
    // Any state but Checked, such as a partial tick, is forced to unticked, so the box and the
    // returned 0 agree.
    if (box->checkState() == Qt::Checked) return 1;
    box->setChecked(false);
    return 0;
}

// Only a flag of exactly 1 writes "1"; any other value writes "0".
const char* switchText(Flag on) { return on == 1 ? "1" : "0"; }

}  // namespace

RulesDialog::RulesDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::RulesDialog>()) {
    ui_->setupUi(this);
    takeFrameOff(*this);
    move(50, 50);
    // Only digits and minus signs can be typed, so 0, 60 or -5 can still arrive; the 1 to 50 range
    // is enforced by validateBasePoints.
    ui_->基数框->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), this));
    ui_->图片框1->setPicture(QPixmap(QString::fromUtf8(builtin::rulesPicture)));

    // Only the player's clicks count: code that sets a box raises nothing here.
    connect(ui_->打转庄单选框, &QRadioButton::clicked, this, &RulesDialog::selectBankRotates);
    connect(ui_->打叫庄单选框, &QRadioButton::clicked, this, &RulesDialog::selectCallBankEachGame);
    connect(ui_->限制3翻框, &QRadioButton::clicked, this, &RulesDialog::selectFanCapThree);
    connect(ui_->不限制翻, &QRadioButton::clicked, this, &RulesDialog::selectNoFanCap);
    connect(ui_->胜出拖庄, &QCheckBox::clicked, this, &RulesDialog::toggleWinnerKeepsBankOption);
    connect(ui_->放弃1, &QCheckBox::clicked, this, &RulesDialog::toggleGiveUpWithoutMainCardOption);
    connect(ui_->放弃2, &QCheckBox::clicked, this, &RulesDialog::toggleGiveUpFewCardsOption);
    connect(ui_->正门加翻选择框, &QCheckBox::clicked, this, &RulesDialog::toggleMainCardFanOption);
    connect(ui_->庄家加翻选择框, &QCheckBox::clicked, this, &RulesDialog::toggleBankerFanOption);
    // Also when code sets the text: opening and the fallback "10" take the pending value from it.
    connect(ui_->基数框, &QLineEdit::textChanged, this, &RulesDialog::validateBasePoints);
    connect(ui_->确定, &QPushButton::clicked, this, &RulesDialog::saveRuleOptions);
    connect(ui_->关闭, &QPushButton::clicked, this, &RulesDialog::cancelRulesDialog);
    // Runs after the connections, so the setText it does on the base-points box already reaches
    // validateBasePoints.
    initRulesDialog();
}

RulesDialog::~RulesDialog() = default;

void RulesDialog::initRulesDialog() {
    auto& g = globals();
    useDefaultBackColour(*this);

    // Every pending copy starts from the live rule, so saving writes only what changed during this
    // opening and cancelling leaves the rules untouched.
    g.pendingBasePoints = g.ruleBasePoints;
    g.pendingBankRotates = g.ruleBankRotates;
    g.pendingCallBankEachGame = g.ruleCallBankEachGame;
    g.pendingWinnerKeepsBank = g.ruleWinnerKeepsBank;
    g.pendingGiveUpWithoutMainCard = g.ruleGiveUpWithoutMainCard;
    g.pendingGiveUpFewCards = g.ruleGiveUpFewCards;
    g.pendingMainCardFan = g.ruleMainCardFan;
    g.pendingBankerFan = g.ruleBankerFan;
    g.pendingFanCapThree = g.ruleFanCapThree;
    g.pendingNoFanCap = g.ruleNoFanCap;

    ui_->基数框->setToolTip(QStringLiteral("输入计点时的基数，最大不超过50点，最小不少于1点。"));
    ui_->正门加翻选择框->setToolTip(QStringLiteral("打转庄时，所在圈封的正门(如天牌圈时，有三张天牌)加翻。"));
    ui_->庄家加翻选择框->setToolTip(QStringLiteral("打庄家时，谁是庄家，胜出加翻。"));
    ui_->限制3翻框->setToolTip(QStringLiteral("最多只算3翻，即三翻满贯。"));
    ui_->打转庄单选框->setToolTip(QStringLiteral("开局后，只叫一次庄，随后轮流坐庄。"));
    ui_->打叫庄单选框->setToolTip(QStringLiteral("每局都叫庄。"));
    ui_->放弃1->setToolTip(QStringLiteral("无正门（即没有天牌、地牌、人牌、和牌）时炒牌。"));
    ui_->放弃2->setToolTip(QStringLiteral("在不能够牌的情况下，低于8张便可丢牌。"));

    // Radios are only ticked here, never unticked; the options that do not apply to the bank mode
    // are greyed out but keep their tick and pending value.
    if (g.ruleBankRotates == 1) {
        ui_->打转庄单选框->setChecked(true);
        ui_->庄家加翻选择框->setEnabled(false);
    }
    if (g.ruleCallBankEachGame == 1) {
        ui_->打叫庄单选框->setChecked(true);
        ui_->正门加翻选择框->setEnabled(false);
        ui_->胜出拖庄->setEnabled(false);
    }
    // setChecked raises no clicked signal, so these lines change only the boxes, not the pending
    // values.
    ui_->胜出拖庄->setChecked(g.ruleWinnerKeepsBank == 1);
    ui_->放弃1->setChecked(g.ruleGiveUpWithoutMainCard == 1);
    ui_->放弃2->setChecked(g.ruleGiveUpFewCards == 1);
    ui_->正门加翻选择框->setChecked(g.ruleMainCardFan == 1);
    ui_->庄家加翻选择框->setChecked(g.ruleBankerFan == 1);
    ui_->限制3翻框->setChecked(g.ruleFanCapThree == 1);
    ui_->不限制翻->setChecked(g.ruleNoFanCap == 1);

    // This emits textChanged and so runs validateBasePoints: a stored base outside 1 to 50 raises
    // the message as soon as the window opens and becomes 10.
    ui_->基数框->setText(QString::number(g.ruleBasePoints));
    ui_->基数框->setFocus();
}

// The radios are not auto-exclusive: each handler keeps its own radio ticked and unticks its partner.
void RulesDialog::selectBankRotates() {
    auto& g = globals();
    // Ticking its own radio again keeps one of the pair ticked whatever the click did to it.
    ui_->打转庄单选框->setChecked(true);
    ui_->打叫庄单选框->setChecked(false);
    g.pendingBankRotates = 1;
    g.pendingCallBankEachGame = 0;
    // The same enabling as at opening: a rotating bank greys out the banker fan and frees the
    // main-card fan and winner-keeps-bank.
    ui_->庄家加翻选择框->setEnabled(false);
    ui_->正门加翻选择框->setEnabled(true);
    ui_->胜出拖庄->setEnabled(true);
}

void RulesDialog::selectCallBankEachGame() {
    auto& g = globals();
    ui_->打叫庄单选框->setChecked(true);
    ui_->打转庄单选框->setChecked(false);
    g.pendingBankRotates = 0;
    g.pendingCallBankEachGame = 1;
    ui_->庄家加翻选择框->setEnabled(true);
    ui_->正门加翻选择框->setEnabled(false);
    ui_->胜出拖庄->setEnabled(false);
}

void RulesDialog::selectFanCapThree() {
    auto& g = globals();
    // The two fan-cap pending flags are always set as opposites, as are the two bank-mode flags
    // above.
    ui_->限制3翻框->setChecked(true);
    g.pendingFanCapThree = 1;
    g.pendingNoFanCap = 0;
    ui_->不限制翻->setChecked(false);
}

void RulesDialog::selectNoFanCap() {
    auto& g = globals();
    ui_->不限制翻->setChecked(true);
    g.pendingFanCapThree = 0;
    g.pendingNoFanCap = 1;
    ui_->限制3翻框->setChecked(false);
}

void RulesDialog::toggleWinnerKeepsBankOption() {
    // readTick also normalises the box, so the stored flag is always 0 or 1.
    globals().pendingWinnerKeepsBank = readTick(ui_->胜出拖庄);
}
void RulesDialog::toggleGiveUpWithoutMainCardOption() {
    globals().pendingGiveUpWithoutMainCard = readTick(ui_->放弃1);
}
void RulesDialog::toggleGiveUpFewCardsOption() { globals().pendingGiveUpFewCards = readTick(ui_->放弃2); }
void RulesDialog::toggleMainCardFanOption() { globals().pendingMainCardFan = readTick(ui_->正门加翻选择框); }
void RulesDialog::toggleBankerFanOption() { globals().pendingBankerFan = readTick(ui_->庄家加翻选择框); }

void RulesDialog::validateBasePoints() {
    auto& g = globals();
    // Checked on every edit as typed: turning 10 into 105 gives 105, which shows the message and
    // puts back 10.
    g.pendingBasePoints = platform::textToInt(ui_->基数框->text().toStdString());
    if (g.pendingBasePoints >= kMinBasePoints && g.pendingBasePoints <= kMaxBasePoints) return;
    platform::tell("最大计点基数50点，最小计点基数1点；\r\n请重新输入你希望的计点基数。", "重新输入计点基数",
                   platform::MessageIcon::Information);
    ui_->基数框->setFocus();
    // Runs this handler again, which takes the pending value 10 from the box.
    ui_->基数框->setText(QString::fromUtf8(kBasePointsFallback));
    // Selecting the fallback lets the next keystroke replace it whole.
    ui_->基数框->selectAll();
}

void RulesDialog::saveRuleOptions() {
    auto& g = globals();
    // Each changed option is copied back and its key written, in this order.
    auto store = [&](Flag& rule, Flag pending, const char* key, const char* value) {
        if (rule == pending) return;
        rule = pending;
        table::writeSetting(table::SettingsFile::Profile, kRulesSection, key, value);
    };
    // Base points is not a Flag, so it is compared and written apart, as decimal text.
    if (g.ruleBasePoints != g.pendingBasePoints) {
        g.ruleBasePoints = g.pendingBasePoints;
        table::writeSetting(table::SettingsFile::Profile, kRulesSection, "jishu",
                            std::to_string(g.ruleBasePoints));
    }
    store(g.ruleBankRotates, g.pendingBankRotates, "zhuanzhuang", switchText(g.pendingBankRotates));
    // The same key, inverted: the bank is called every game when zhuanzhuang is not "1".
    store(g.ruleCallBankEachGame, g.pendingCallBankEachGame, "zhuanzhuang",
          g.pendingCallBankEachGame == 1 ? "0" : "1");
    store(g.ruleWinnerKeepsBank, g.pendingWinnerKeepsBank, "tuozhuang", switchText(g.pendingWinnerKeepsBank));
    store(g.ruleGiveUpWithoutMainCard, g.pendingGiveUpWithoutMainCard, "fangqi1",
          switchText(g.pendingGiveUpWithoutMainCard));
    store(g.ruleGiveUpFewCards, g.pendingGiveUpFewCards, "fangqi2", switchText(g.pendingGiveUpFewCards));
    store(g.ruleMainCardFan, g.pendingMainCardFan, "zhengmengfan", switchText(g.pendingMainCardFan));
    store(g.ruleBankerFan, g.pendingBankerFan, "zhuanzhuangfan", switchText(g.pendingBankerFan));
    store(g.ruleFanCapThree, g.pendingFanCapThree, "xianfan", switchText(g.pendingFanCapThree));
    store(g.ruleNoFanCap, g.pendingNoFanCap, "buxianfan", switchText(g.pendingNoFanCap));
    // Closes only after every changed key has been written.
    accept();
}

// The pending copies stay in the globals but the rules are untouched; the next opening seeds them
// afresh.
void RulesDialog::cancelRulesDialog() { reject(); }

void runRulesDialog() {
    RulesDialog dialog(table::MainWindow::instance());
    dialog.exec();
}

}  // namespace players
