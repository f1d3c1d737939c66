// Drawing pieces shared by the table's and the dialogs' small pictures.
#include "assets/icon_painting.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "assets/asset_output.h"
#include "assets/card_pictures.h"

namespace assets {

// Three states only change the gradient, ring colour, gloss and caption offset. The body is inset
// half a pixel so the 1-pixel pen lands on pixel centres, and the corner radius is min(6,
// height/3), e.g. 6 for a 24-pixel button and 4 for a 12-pixel one.
QImage paintCaptionButton(int width, int height, const QString& caption, ButtonState state, int fontPixels) {
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF body(0.5, 0.5, width - 1.0, height - 1.0);
    QColor top(196, 44, 44), bottom(128, 16, 22);
    if (state == ButtonState::hover) {
        top = QColor(226, 70, 60);
        bottom = QColor(160, 26, 30);
    } else if (state == ButtonState::down) {
        top = QColor(110, 12, 18);
        bottom = QColor(160, 30, 34);
    }
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(QColor(90, 10, 12), 1.0));
    p.setBrush(g);
    const double radius = std::min(6.0, height / 3.0);
    p.drawRoundedRect(body, radius, radius);
    // The inner ring is gold, turning brighter and opaque on hover.
    p.setPen(QPen(state == ButtonState::hover ? QColor(255, 226, 140) : QColor(214, 170, 70, 200), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
    if (state != ButtonState::down) {  // a soft gloss on the upper half
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRoundedRect(QRectF(3, 2.5, width - 6, height / 2.0 - 2), radius - 2, radius - 2);
    }
    // A pressed button shifts its caption one pixel right and down to look pushed in.
    const QRectF textBox =
        body.translated(state == ButtonState::down ? 1 : 0, state == ButtonState::down ? 1 : 0);
    p.setFont(captionFont(fontPixels, true));
    // The dark shadow is drawn first, offset 0.8 pixel, so the caption covers it.
    p.setPen(QColor(60, 0, 0, 160));
    p.drawText(textBox.translated(0.8, 0.8), Qt::AlignCenter, caption);
    p.setPen(state == ButtonState::hover ? QColor(255, 244, 200) : QColor(255, 226, 140));
    p.drawText(textBox, Qt::AlignCenter, caption);
    return image;
}

// Save, translate and rotate let the card be drawn around its centre at any tilt, and restore
// undoes them. With pad 12% of width, a 20x30 card gives pad 2.4 and each die half (30-4.8)/2 =
// 12.6. paintDie gets true only for a double six.
void paintMiniCard(QPainter& p, QPointF centre, double width, double height, double angle, int upper,
                   int lower) {
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const QRectF r(-width / 2, -height / 2, width, height);
    p.setPen(QPen(QColor(110, 90, 60), 0.8));
    p.setBrush(ivory);
    p.drawRoundedRect(r, width * 0.14, width * 0.14);
    const double pad = width * 0.12;
    const double half = (height - 2 * pad) / 2;
    const double pip = width * 0.1;
    paintDie(p, QRectF(r.left() + pad, r.top() + pad, width - 2 * pad, half), upper, pip,
             upper == 6 && lower == 6);
    paintDie(p, QRectF(r.left() + pad, r.top() + pad + half, width - 2 * pad, half), lower, pip,
             upper == 6 && lower == 6);
    p.restore();
}

// Uses the same frame as paintMiniCard, with a lacquer panel inset by 12% of the width and a gold
// disc of radius 18% of the width at the centre.
void paintMiniBack(QPainter& p, QPointF centre, double width, double height, double angle) {
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const QRectF r(-width / 2, -height / 2, width, height);
    p.setPen(QPen(QColor(110, 90, 60), 0.8));
    p.setBrush(ivory);
    p.drawRoundedRect(r, width * 0.14, width * 0.14);
    p.setPen(QPen(gold, 0.7));
    p.setBrush(lacquer);
    p.drawRoundedRect(r.adjusted(width * 0.12, width * 0.12, -width * 0.12, -width * 0.12), 1, 1);
    p.setBrush(gold);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0), width * 0.18, width * 0.18);
    p.restore();
}

// Leaves the painter's pen and brush changed, as paintPerson and paintNotes do, so a caller must
// set its own before drawing on. The flap is a V from the top corners down to 58% of the height;
// the seal sits at 56%, just above the point, with radius 11% of the width.
void paintEnvelope(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 252, 240));
    g.setColorAt(1, QColor(226, 216, 190));
    p.setPen(QPen(QColor(120, 100, 70), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, 2, 2);
    QPainterPath flap;
    flap.moveTo(r.topLeft());
    flap.lineTo(r.center().x(), r.top() + r.height() * 0.58);
    flap.lineTo(r.topRight());
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
    p.setPen(Qt::NoPen);
    p.setBrush(lacquer);
    p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.56), r.width() * 0.11, r.width() * 0.11);
}

// The shoulders are a curve from 8% inside each bottom corner with control points at 55% of the
// height, closed along the bottom edge; the head is then drawn over them at 32% of the height.
void paintPerson(QPainter& p, const QRectF& r, QColor body, QColor head) {
    p.setPen(QPen(body.darker(140), 0.8));
    p.setBrush(body);
    QPainterPath shoulders;
    shoulders.moveTo(r.left() + r.width() * 0.08, r.bottom());
    shoulders.cubicTo(r.left() + r.width() * 0.1, r.top() + r.height() * 0.55, r.right() - r.width() * 0.1,
                      r.top() + r.height() * 0.55, r.right() - r.width() * 0.08, r.bottom());
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.setBrush(head);
    p.setPen(QPen(head.darker(140), 0.8));
    p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.32), r.width() * 0.24, r.height() * 0.26);
}

// The stems are 8% of the width with flat caps; the right stem stands higher (top at 10% against
// 20%), so the beam, 14% of the height thick, slopes up to the right.
void paintNotes(QPainter& p, const QRectF& r, QColor colour) {
    const double w = r.width(), h = r.height();
    p.setPen(QPen(colour, w * 0.08, Qt::SolidLine, Qt::FlatCap));
    const double x1 = r.left() + w * 0.38, x2 = r.left() + w * 0.86;
    p.drawLine(QPointF(x1, r.top() + h * 0.78), QPointF(x1, r.top() + h * 0.2));
    p.drawLine(QPointF(x2, r.top() + h * 0.68), QPointF(x2, r.top() + h * 0.1));
    QPainterPath beam;
    beam.moveTo(x1 - w * 0.04, r.top() + h * 0.2);
    beam.lineTo(x2 + w * 0.04, r.top() + h * 0.1);
    beam.lineTo(x2 + w * 0.04, r.top() + h * 0.24);
    beam.lineTo(x1 - w * 0.04, r.top() + h * 0.34);
    beam.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(beam);
    p.save();
    for (double x : {x1, x2}) {
        // Each note head sits at its stem's foot, shifted left by 13% of the width and tilted -22
        // degrees, filled with the beam's brush and no pen.
        const double y = x == x1 ? r.top() + h * 0.8 : r.top() + h * 0.7;
        p.save();
        p.translate(x - w * 0.13, y);
        p.rotate(-22);
        p.drawEllipse(QPointF(0, 0), w * 0.16, h * 0.11);
        p.restore();
    }
    p.restore();
}

}  // namespace assets
