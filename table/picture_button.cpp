// Picture button drawing and its plain fall-back.
#include "table/picture_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace table {

// The button never takes keyboard focus, so clicking it leaves focus where it was; WA_Hover also
// has Qt repaint it when the mouse enters or leaves.
PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

// The hover and pressed pictures are left null, so paintEvent shows the normal picture in every
// state.
void PictureButton::setPicture(const QPixmap& normal) { setPictures(normal, QPixmap(), QPixmap()); }

void PictureButton::setPictures(const QPixmap& normal, const QPixmap& hover, const QPixmap& down) {
    normal_ = normal;
    hover_ = hover;
    down_ = down;
    update();
}

// Uses the device-independent size, so a high-DPI picture is not sized at its pixel count; 40x24
// serves the plain push-button fall-back.
QSize PictureButton::sizeHint() const {
    if (!normal_.isNull()) {
        return normal_.deviceIndependentSize().toSize();
    }
    return QSize(40, 24);
}

void PictureButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// The pressed picture wins over the hover one, and hover counts only while enabled; a disabled
// button greys whichever picture was chosen. The picture is stretched to the whole button, and
// with no picture at all a plain push button is drawn, sunken while down.
void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPixmap shown = normal_;
    if (isDown() && !down_.isNull()) {
        shown = down_;
    } else if (hovered_ && isEnabled() && !hover_.isNull()) {
        shown = hover_;
    }
    if (!shown.isNull()) {
        if (!isEnabled()) {
            QStyleOption option;
            option.initFrom(this);
            shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
        }
        painter.drawPixmap(rect(), shown);
        return;
    }
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    option.features = QStyleOptionButton::None;
    if (isDown()) {
        option.state |= QStyle::State_Sunken;
    } else {
        option.state |= QStyle::State_Raised;
    }
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

}  // namespace table
