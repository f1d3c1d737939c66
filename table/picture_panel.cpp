// Drawing panel: colour first, then the picture tiled from the top-left corner.
#include "table/picture_panel.h"

#include <QPaintEvent>
#include <QPainter>

namespace table {

PicturePanel::PicturePanel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PicturePanel::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PicturePanel::setBackColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void PicturePanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), colour_);
    if (!picture_.isNull()) {
        painter.drawTiledPixmap(rect(), picture_);
    }
}

}  // namespace table
