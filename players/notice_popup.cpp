// The shuffle notice and where it opens.
#include "players/notice_popup.h"

#include <QMovie>
#include <QPointer>
#include <QScreen>

#include "state/global_state.h"
#include "table/builtin_pictures.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/prompt_hooks.h"
#include "ui_notice_popup.h"

namespace players {

namespace {
QPointer<QWidget>& openNotice() {
    static QPointer<QWidget> notice;
    return notice;
}
}  // namespace

NoticePopup::NoticePopup(table::MainWindow& owner)
    : QWidget(&owner, Qt::Tool | Qt::FramelessWindowHint), ui_(std::make_unique<Ui::NoticePopup>()) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(236, 236, 236));
    setPalette(colours);
    setAutoFillBackground(true);

    auto* animation = new QMovie(QString::fromLatin1(builtin::shuffleAnimation), QByteArray(), this);
    ui_->图片框1->setMovie(animation);
    animation->start();

    if (table::PictureButton* east = owner.portrait(lanvorn::seat::east))
        ui_->图片框2->setPixmap(east->picture());
}

NoticePopup::~NoticePopup() = default;

void NoticePopup::placeOver(table::MainWindow& owner) {
    // Once the table has been moved the notice stands centred over it; before that it opens
    // where a new window of the game opens, centred on the screen, which puts it over the table.
    if (lanvorn::globals().mainWindowMoved == 1) {
        move(table::centredOver(owner.frameGeometry(), frameGeometry().size()));
    } else if (QScreen* screen = owner.screen()) {
        move(table::centredOver(screen->availableGeometry(), frameGeometry().size()));
    }
}

QWidget* openNoticePopup(table::MainWindow& owner) {
    auto* notice = new NoticePopup(owner);
    notice->show();
    // Placed once shown: the window system has given it its frame by then.
    notice->placeOver(owner);
    openNotice() = notice;
    return notice;
}

QWidget* noticePopup() { return openNotice().data(); }

}  // namespace players
