// Card control drawing, copying and the shared bindings of the copies.
#include "table/card_control.h"

#include <QMouseEvent>
#include <QPainter>

#include "table/main_window.h"

namespace table {

CardControl::CardControl(QWidget* parent) : QCheckBox(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    connect(this, &QAbstractButton::clicked, this, [this] { emit cardClicked(this); });
}

void CardControl::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

CardControl* CardControl::copy() const {
    auto* card = new CardControl(parentWidget());
    card->setGeometry(geometry());
    card->setPicture(picture_);
    card->setChecked(isChecked());
    card->setEnabled(isEnabled());
    card->setVisible(isVisibleTo(parentWidget()));
    // The copy's events are the template's events: whoever is bound to the template hears
    // the copies too, with the copy as the source.
    connect(card, &CardControl::cardClicked, this, &CardControl::cardClicked);
    connect(card, &CardControl::cardMouseMoved, this, &CardControl::cardMouseMoved);
    return card;
}

void CardControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        painter.drawPixmap(rect(), picture_);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(QColor(250, 248, 240));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

void CardControl::mouseMoveEvent(QMouseEvent* event) {
    emit cardMouseMoved(this);
    QCheckBox::mouseMoveEvent(event);
}

bool CardControl::hitButton(const QPoint& pos) const { return rect().contains(pos); }

CardControl* copyCardTemplate() {
    MainWindow* window = MainWindow::instance();
    if (window == nullptr) {
        return nullptr;
    }
    return window->cardTemplate()->copy();
}

void destroyCard(lanvorn::CardUnitRef ref) {
    CardControl* card = toCardControl(ref);
    if (card == nullptr) {
        return;
    }
    // The card may be the one whose click is being handled right now (a click can run a whole
    // hand to its end and into the next one), so it goes at once from the table and is freed
    // when control is back in the event loop.
    card->hide();
    card->deleteLater();
}

}  // namespace table
