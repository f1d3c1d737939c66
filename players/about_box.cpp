// The about box and its mail link.
#include "players/about_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "players/window_look.h"
#include "state/global_state.h"
#include "table/builtin_pictures.h"
#include "table/game_settings.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/presentation.h"
#include "ui_about_box.h"

namespace players {

namespace {
// Converted with QString::fromUtf8 when set on its label, so it must stay UTF-8.
const char* const kDescription =
    "    本软件是一款独具特色的牌类游戏软件，也是第一个长牌类游戏，她具有浓郁的历史文化气息和地方特色。\n"
    "    本软件免费供个人娱乐使用，可以自由复制传播；请勿修改、出售，或用于任何赌博活动。";
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::AboutBox>()) {
    // setupUi must come first: every ui_ widget used below is created by it.
    ui_->setupUi(this);
    takeFrameOff(*this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    useDefaultBackColour(*this);
    setWindowTitle(QStringLiteral("关于Lanvorn V6.4"));
    ui_->图片框1->setPixmap(builtinPicture(builtin::aboutBanner));
    ui_->图片框2->setPixmap(builtinPicture(builtin::aboutIcon));
    ui_->图形按钮1->setPicture(builtinPicture(builtin::aboutMail));
    ui_->透明标签3->setText(QString::fromUtf8(kDescription));

    // The link shows the feedback address on the window's own colour; none set, the contact line
    // is not shown at all (a caption with nothing after it).
    QLabel* link = ui_->超级链接框1;
    // Filling the label's background with the dialog's palette paints it in the window's own
    // colour.
    link->setAutoFillBackground(true);
    link->setPalette(palette());
    const std::string address = table::feedbackAddress(lanvorn::globals().gameIniPath);
    link->setText(QString::fromStdString(address));
    link->setToolTip(link->text());
    // A disabled link is ignored by eventFilter, so an empty address opens nothing even if the
    // label were shown.
    link->setEnabled(!address.empty());
    // The picture button, 透明标签5 and the link are shown or hidden together.
    for (QWidget* unit : {static_cast<QWidget*>(ui_->图形按钮1), static_cast<QWidget*>(ui_->透明标签5),
                          static_cast<QWidget*>(link)})
        unit->setVisible(!address.empty());
    if (!address.empty()) {
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        QPalette p = link->palette();
        // Blue, underlined and with a pointing hand, the link looks like a web link only when
        // there is an address.
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        link->setPalette(p);
        link->setCursor(Qt::PointingHandCursor);
    }
    // Installed whatever the address; eventFilter decides what a click does.
    link->installEventFilter(this);
    connect(ui_->按钮1, &QPushButton::clicked, this, &QDialog::accept);
}

AboutBox::~AboutBox() = default;

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // A left press on the link is consumed whether or not the link is enabled; every other event
    // goes on to QDialog.
    if (watched == ui_->超级链接框1 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (ui_->超级链接框1->isEnabled()) table::openFeedbackMail();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void runAboutBox() {
    // Modal and parented to the main window; the box lives on the stack and is destroyed when exec
    // returns.
    AboutBox box(table::MainWindow::instance());
    box.exec();
}

}  // namespace players
