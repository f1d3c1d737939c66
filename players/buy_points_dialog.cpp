// The top-up window's handlers.
#include "players/buy_points_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "platform/numbers.h"
#include "platform/prompter.h"
#include "players/dialog_look.h"
#include "players/player_record.h"
#include "players/window_look.h"
#include "rules/game_services.h"
#include "state/global_state.h"
#include "table/builtin_pictures.h"
#include "table/main_window.h"
#include "table/presentation.h"
#include "table/status_bar.h"
#include "ui_buy_points_dialog.h"

namespace players {

using lanvorn::globals;

namespace {

// The amount is kept within 0..1000, and "500" replaces any amount outside that range.
constexpr int kMinAmount = 0;
constexpr int kMaxAmount = 1000;
constexpr const char* kAmountFallback = "500";
constexpr const char* kTotalPrefix = "∑￥:";
constexpr std::size_t kTotalColumn = 5;

}  // namespace

BuyPointsDialog::BuyPointsDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::BuyPointsDialog>()) {
    ui_->setupUi(this);
    takeFrameOff(*this);
    move(50, 50);
    ui_->图片框1->setPicture(QPixmap(QString::fromUtf8(builtin::buyPointsPicture)));
    showStars(*ui_->确认密码);
    // The validator lets through only digits and '-', while validateBuyAmount checks the range.
    ui_->点数->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), this));
    // Also when code sets the text: the fallback "500" is checked again, as typing is.
    connect(ui_->点数, &QLineEdit::textChanged, this, &BuyPointsDialog::validateBuyAmount);
    connect(ui_->点数加, &QToolButton::clicked, this, [this] { stepAmount(1); });
    connect(ui_->点数减, &QToolButton::clicked, this, [this] { stepAmount(-1); });
    connect(ui_->清除, &QCheckBox::clicked, this, &BuyPointsDialog::toggleClearHistoryOption);
    connect(ui_->买点, &QPushButton::clicked, this, &BuyPointsDialog::buyPoints);
    connect(ui_->取消, &QPushButton::clicked, this, &BuyPointsDialog::cancelBuyPoints);
    initBuyPointsDialog();
}

BuyPointsDialog::~BuyPointsDialog() = default;

void BuyPointsDialog::initBuyPointsDialog() {
    auto& g = globals();
    useDefaultBackColour(*this);
    setWindowTitle(
        QString::fromStdString(g.eastName + "买点：  【还剩" + std::to_string(g.seatPoints[1]) + "点】"));
    ui_->身份验证->setText(QStringLiteral("身份验证[输入玩家密码]"));
    ui_->买进点数->setText(QStringLiteral("买进点数："));
    ui_->提示->setText(QStringLiteral("★每次买进点数不超过1000点。"));
    ui_->点数->setText(QString::fromUtf8(kAmountFallback));
    ui_->点数->selectAll();
    ui_->确认密码->setFocus();
    ui_->清除->setChecked(false);
    // The flag is reset at each opening to match the unchecked 清除 box.
    g.clearPointsOnBuy = 0;
}

void BuyPointsDialog::toggleClearHistoryOption() {
    globals().clearPointsOnBuy = ui_->清除->isChecked() ? 1 : 0;
}

void BuyPointsDialog::validateBuyAmount() {
    const int amount = platform::textToInt(ui_->点数->text().toStdString());
    // For example, "1500" becomes "500". Setting the text raises textChanged again, and since 500
    // is within range the second pass stops.
    if (amount > kMaxAmount || amount < kMinAmount) ui_->点数->setText(QString::fromUtf8(kAmountFallback));
}

void BuyPointsDialog::stepAmount(int step) {
    const int amount = platform::textToInt(ui_->点数->text().toStdString());
    // The result is clamped: 1000 plus 1 stays 1000, and 0 minus 1 stays 0.
    ui_->点数->setText(QString::number(std::clamp(amount + step, kMinAmount, kMaxAmount)));
}

void BuyPointsDialog::buyPoints() {
    auto& g = globals();
    // The checks run in order: login first, then an empty amount, then the password.
    if (g.loggedIn == 0) {
        platform::tell("你还没有登录，请登录后再买点！");
        return;
    }
    if (ui_->点数->text().isEmpty()) {
        platform::tell("     请输入你需要买进的点数，每次买点不超过1000点。", "输入点数！");
        return;
    }
    if (!passwordMatches(g.playerPassword, ui_->确认密码->text().toStdString())) {
        platform::tell("身份验证失败，密码错误！", "密码错误！");
        return;
    }
    const int amount = platform::textToInt(ui_->点数->text().toStdString());
    // Both copies are taken before the change, so a failed write can put the points and the score
    // table back together.
    const auto points = g.seatPoints;
    const auto table = g.scoreTable;
    // All three seats change, not only the player's own.
    for (std::size_t seat = 1; seat <= 3; ++seat) {
        g.seatPoints[seat] =
            g.clearPointsOnBuy == 1 ? amount : lanvorn::addPoints(g.seatPoints[seat], amount);
        // The total column is rewritten with the "∑￥:" prefix and the new points.
        g.scoreTable[seat][kTotalColumn] = kTotalPrefix + std::to_string(g.seatPoints[seat]);
    }
    // Writing the record is what makes the purchase take effect; when the write fails, the earlier
    // values are restored and the dialog stays open.
    if (!writePlayerRecord()) {
        g.seatPoints = points;
        g.scoreTable = table;
        platform::tell("保存积分失败，本次买点没有生效！", platform::kDefaultCaption,
                       platform::MessageIcon::Warning);
        return;
    }
    platform::tell("买点成功，你现在的点数是【" + std::to_string(g.seatPoints[1]) + "】点。",
                   platform::kDefaultCaption, platform::MessageIcon::None);
    // The dialog closes first, and then the status pane shows seat 1's new points.
    accept();
    table::showStatusText(rules::pane::ownPoints, std::to_string(g.seatPoints[1]) + "点");
    if (auto* window = table::MainWindow::instance()) {
        if (table::StatusBar* bar = window->statusBar1()) bar->repaint();
    }
}

void BuyPointsDialog::cancelBuyPoints() { reject(); }

void runBuyPointsDialog() {
    BuyPointsDialog dialog(table::MainWindow::instance());
    dialog.exec();
}

}  // namespace players
