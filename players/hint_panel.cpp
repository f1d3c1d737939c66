// Painting the hint.
#include "players/hint_panel.h"

#include <QPainter>

namespace players {

HintPanel::HintPanel(QWidget* parent) : QWidget(parent) {
    QFont small = font();
    // The hint always uses a 12-pixel font, whatever the parent's font size.
    small.setPixelSize(12);
    setFont(small);
}

void HintPanel::setHint(const QString& text, const QColor& colour) {
    text_ = text;
    colour_ = colour;
    update();
}

void HintPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Each paint fills the whole panel first, so no trace of the previous hint stays.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(colour_);
    // The text box keeps 3 px free at each side; for a 200x60 panel it is 194x48.
    painter.drawText(QRect(3, 12, width() - 6, height() - 12),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
}

}  // namespace players
