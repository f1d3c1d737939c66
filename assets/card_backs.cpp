// The five card backs (pictures 22..26): Orvinda, a modern argyle in navy and teal; 古典文化,
// gold key fret and a 福 medallion on crimson lacquer; 水墨青竹, ink bamboo on rice paper;
// 绿色知己, leaves on green; 紫金锦纹, a gold lozenge brocade on purple.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "assets/card_pictures.h"

namespace assets {

namespace {

// Worked for an upright back: the inner rect is 48 x 173, so dw = 24 and dh = 36. Rows step 18 px
// down, and odd rows shift 12 px right so the diamonds interlock. Row -1 and columns -1..2 let
// partial diamonds cover every edge; the clip set by paintCardBack cuts off the overhang.
void orvinda(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(18, 40, 92));
    g.setColorAt(1, QColor(40, 24, 84));
    p.fillRect(r, g);
    // Argyle: diamonds in two tones with fine stitch lines across them.
    const double dw = r.width() / 2.0, dh = dw * 1.5;
    for (int row = -1; row * dh / 2 < r.height() + dh; ++row) {
        for (int col = -1; col <= 2; ++col) {
            const double cx = r.left() + col * dw + ((row & 1) ? dw / 2 : 0);
            const double cy = r.top() + row * dh / 2;
            QPainterPath d;
            d.moveTo(cx, cy - dh / 2);
            d.lineTo(cx + dw / 2, cy);
            d.lineTo(cx, cy + dh / 2);
            d.lineTo(cx - dw / 2, cy);
            d.closeSubpath();
            p.setPen(Qt::NoPen);
            // The parity of row + col alternates the two translucent tones between neighbouring
            // diamonds.
            p.setBrush(((row + col) & 1) ? QColor(36, 120, 150, 120) : QColor(20, 60, 120, 90));
            p.drawPath(d);
        }
    }
    p.setPen(QPen(QColor(120, 220, 230, 110), 0.7, Qt::DashLine));
    // The lines start one full height left of the rect so that diagonals also cross the lower-left
    // corner. Each x gives a rising and a falling line, and together they form a crossed lattice
    // with a spacing of dw.
    for (double x = r.left() - r.height(); x < r.right(); x += dw) {
        p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height() / 1.5 * 1.0, r.top()));
        p.drawLine(QPointF(x, r.top()), QPointF(x + r.height() / 1.5, r.bottom()));
    }
    // The medallion: a gold ring around a teal disc with a white star.
    const QPointF c = r.center();
    // About 15.8 px for a 48-px-wide inner rect; the second gold ring sits 3 px inside it.
    const double rad = r.width() * 0.33;
    p.setPen(QPen(gold, 2.2));
    p.setBrush(QColor(16, 90, 110));
    p.drawEllipse(c, rad, rad);
    p.setPen(QPen(QColor(240, 220, 150), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, rad - 3, rad - 3);
    QPainterPath star;
    // Eight vertices alternate between 0.75 and 0.28 of the radius at 45° steps, starting straight
    // up (-π/2), which gives a four-pointed star with long tips up, right, down and left.
    for (int i = 0; i < 8; ++i) {
        const double a = M_PI / 4 * i - M_PI / 2;
        const double len = (i & 1) ? rad * 0.28 : rad * 0.75;
        const QPointF pt(c.x() + len * std::cos(a), c.y() + len * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 240));
    p.drawPath(star);
}

// A run of key fret along a strip, drawn as one stroked path.
void keyFret(QPainter& p, double x, double top, double bottom, double size) {
    QPainterPath path;
    // Each cell of height size adds one hook as its own subpath, and the loop stops once a whole
    // cell no longer fits before bottom. With size 8 a hook spans 6.4 px across and 6 px of the 8
    // down.
    for (double y = top; y + size <= bottom; y += size) {
        const double s = size;
        path.moveTo(x, y + s);
        path.lineTo(x, y);
        path.lineTo(x + s * 0.8, y);
        path.lineTo(x + s * 0.8, y + s * 0.6);
        path.lineTo(x + s * 0.3, y + s * 0.6);
        path.lineTo(x + s * 0.3, y + s * 0.3);
    }
    p.drawPath(path);
}

// The gradient is lighter at the top and bottom and darker in the middle. Gold frames sit at
// insets of 2 and 13, and the key-fret strips run in the band between them: the right strip starts
// at right - 11 and reaches about right - 4.6.
void classical(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(160, 24, 32));
    g.setColorAt(0.5, QColor(128, 14, 24));
    g.setColorAt(1, QColor(160, 24, 32));
    p.fillRect(r, g);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 1.0));
    p.drawRect(r.adjusted(2, 2, -2, -2));
    p.drawRect(r.adjusted(13, 13, -13, -13));
    p.setPen(QPen(gold, 1.1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    keyFret(p, r.left() + 4, r.top() + 4, r.bottom() - 4, 8);
    keyFret(p, r.right() - 11, r.top() + 4, r.bottom() - 4, 8);
    // Clouds above and below the medallion.
    const QPointF c = r.center();
    p.setPen(QPen(QColor(230, 190, 90), 1.0));
    for (int s : {-1, 1}) {
        const double y = c.y() + s * r.height() * 0.3;
        // Qt arc angles count in sixteenths of a degree, so 0 to 180*16 draws the upper half of
        // each 8-px circle. Three such bumps at 6-px steps make one cloud.
        for (int k = -1; k <= 1; ++k) p.drawArc(QRectF(c.x() + k * 6 - 4, y - 4, 8, 8), 0, 180 * 16);
        p.drawLine(QPointF(c.x() - 10, y), QPointF(c.x() + 10, y));
    }
    // For a 48-px inner rect: (48 - 26) / 2 + 1 = 12, one pixel more than the gap inside the inner
    // frame, so the disc just overlaps that frame. The glyph below is then 16 px (12 * 1.35
    // truncated).
    const double rad = (r.width() - 26) / 2 + 1;
    QRadialGradient disc(c, rad);
    disc.setColorAt(0, QColor(245, 208, 110));
    disc.setColorAt(1, QColor(196, 140, 40));
    p.setPen(QPen(QColor(110, 10, 18), 1.0));
    p.setBrush(disc);
    p.drawEllipse(c, rad, rad);
    p.setPen(QColor(140, 12, 22));
    p.setFont(captionFont(static_cast<int>(rad * 1.35), true));
    p.drawText(QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad), Qt::AlignCenter, QStringLiteral("福"));
}

// The leaf is built along +x from the origin to length, with each side bulging 0.17 * length, then
// moved to base and turned by angle degrees. save/restore leave the caller's transform as it was.
void bambooLeaf(QPainter& p, QPointF base, double angle, double length) {
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.quadTo(length * 0.45, -length * 0.17, length, 0);
    leaf.quadTo(length * 0.45, length * 0.17, 0, 0);
    p.save();
    p.translate(base);
    p.rotate(angle);
    p.drawPath(leaf);
    p.restore();
}

void inkBamboo(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(238, 236, 222));
    g.setColorAt(1, QColor(218, 222, 206));
    p.fillRect(r, g);
    // Two stalks in segments, each segment darker at its node.
    const double xs[2] = {r.left() + r.width() * 0.36, r.left() + r.width() * 0.66};
    const double ws[2] = {5.2, 3.6};
    for (int s = 0; s < 2; ++s) {
        const double seg = s == 0 ? 30 : 24;
        // The thin stalk starts 12 px lower and has shorter segments (24 vs 30), so the nodes of
        // the two stalks never line up.
        for (double y = r.top() + (s ? 12 : 0); y < r.bottom(); y += seg) {
            QLinearGradient sg(xs[s] - ws[s] / 2, 0, xs[s] + ws[s] / 2, 0);
            sg.setColorAt(0, QColor(40, 84, 60));
            sg.setColorAt(0.4, QColor(90, 140, 100));
            sg.setColorAt(1, QColor(30, 70, 50));
            p.setPen(Qt::NoPen);
            p.setBrush(sg);
            // std::min shortens the last segment so it ends 1 px above the bottom instead of
            // running past it.
            p.drawRoundedRect(QRectF(xs[s] - ws[s] / 2, y + 1, ws[s], std::min(seg - 2, r.bottom() - y - 1)),
                              1.5, 1.5);
            p.setBrush(QColor(30, 60, 44));
            // The node band is 1.6 px wider than the stalk and 1.2 px tall, drawn at the top of
            // each segment.
            p.drawRect(QRectF(xs[s] - ws[s] / 2 - 0.8, y, ws[s] + 1.6, 1.2));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 74, 52, 210));
    // Each entry gives x and y as fractions of the rect, a turn in degrees and a length in pixels;
    // several leaves share one base point so they fan out from the same node.
    const struct {
        double x, y, a, l;
    } leaves[] = {{0.36, 0.17, -30, 20}, {0.36, 0.17, -70, 16}, {0.36, 0.17, 200, 18}, {0.66, 0.36, -20, 17},
                  {0.66, 0.36, 30, 15},  {0.36, 0.62, 160, 19}, {0.36, 0.62, 210, 14}, {0.66, 0.8, -40, 18},
                  {0.66, 0.8, 10, 16},   {0.66, 0.8, 150, 12}};
    for (const auto& l : leaves)
        bambooLeaf(p, QPointF(r.left() + l.x * r.width(), r.top() + l.y * r.height()), l.a, l.l);
    // A small red seal at the foot.
    const QRectF seal(r.left() + 5, r.bottom() - 18, 12, 12);
    p.setBrush(QColor(190, 30, 30));
    p.drawRoundedRect(seal, 1.5, 1.5);
    p.setPen(QColor(245, 225, 210));
    p.setFont(captionFont(9, true));
    p.drawText(seal, Qt::AlignCenter, QStringLiteral("竹"));
}

// Unlike bambooLeaf, the bulge is set by width through cubic control points at 20% and 90% of
// length, which gives a fuller, blunter tip.
void petal(QPainter& p, QPointF base, double angle, double length, double width) {
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(length * 0.2, -width, length * 0.9, -width, length, 0);
    leaf.cubicTo(length * 0.9, width, length * 0.2, width, 0, 0);
    p.save();
    p.translate(base);
    p.rotate(angle);
    p.drawPath(leaf);
    p.restore();
}

void greenLeaves(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(52, 140, 76));
    g.setColorAt(1, QColor(18, 84, 44));
    p.fillRect(r, g);
    // Sprigs of three leaves, alternating, in a lighter green.
    int n = 0;
    // Sprigs every 17 px, alternating between 28% and 72% of the width. Running to bottom + 8 lets
    // a last sprig be clipped at the edge instead of leaving a gap.
    for (double y = r.top() + 4; y < r.bottom() + 8; y += 17, ++n) {
        const double x = r.left() + ((n & 1) ? r.width() * 0.72 : r.width() * 0.28);
        p.setPen(QPen(QColor(150, 215, 140, 120), 0.8));
        p.drawLine(QPointF(x, y), QPointF(x, y + 9));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 215, 140, 110));
        petal(p, QPointF(x, y + 9), -90, 8, 3);
        petal(p, QPointF(x, y + 9), -150, 7, 2.6);
        petal(p, QPointF(x, y + 9), -30, 7, 2.6);
    }
    // A cream four-leaf clover in the middle, on a darker disc.
    const QPointF c = r.center();
    p.setPen(QPen(QColor(250, 246, 220), 1.2));
    p.setBrush(QColor(16, 76, 40));
    p.drawEllipse(c, r.width() * 0.4, r.width() * 0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 220));
    // Eight petals in pairs 28° apart around each diagonal (45° + 90°·i) make the four
    // heart-shaped leaves; each is 0.3 of the width long.
    for (int i = 0; i < 4; ++i) {
        petal(p, c, 90 * i + 45 - 14, r.width() * 0.3, r.width() * 0.11);
        petal(p, c, 90 * i + 45 + 14, r.width() * 0.3, r.width() * 0.11);
    }
    p.setPen(QPen(QColor(250, 246, 220), 1.4, Qt::SolidLine, Qt::RoundCap));
    // The stem runs straight down from the centre for 0.33 of the width.
    p.drawLine(c, c + QPointF(0, r.width() * 0.33));
    p.setPen(QPen(QColor(250, 246, 220), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 3, 3);
}

void purpleBrocade(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(76, 28, 96));
    // For a 48-px inner rect: w = 16 and h = 22.4. Each diagonal spans the full height while
    // moving height·w/h sideways, so the lines cross in lozenges w wide and h tall.
    const double w = r.width() / 3.0, h = w * 1.4;
    p.setPen(QPen(QColor(214, 170, 70, 200), 0.9));
    p.setBrush(Qt::NoBrush);
    for (double x = r.left() - r.height(); x < r.right() + r.height(); x += w) {
        p.drawLine(QPointF(x, r.top()), QPointF(x + r.height() * w / h, r.bottom()));
        p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height() * w / h, r.top()));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 200, 110));
    // Dots sit on the lattice crossings every h/2 rows (11.2 px), with odd rows shifted by w/2.
    // Rounding the row index avoids floating drift in the parity, and the 0.1 margin keeps the
    // dots that fall exactly on the bottom or right edge.
    for (double y = r.top(); y <= r.bottom() + 0.1; y += h / 2)
        for (double x = r.left() + ((static_cast<int>(std::lround((y - r.top()) / (h / 2))) & 1) ? w / 2 : 0);
             x <= r.right() + 0.1; x += w)
            p.drawEllipse(QPointF(x, y), 1.3, 1.3);
    // The centre lozenge with four petals.
    const QPointF c = r.center();
    QPainterPath loz;
    // The lozenge has a fixed size of 32 x 52 px, whatever the card size.
    loz.moveTo(c.x(), c.y() - 26);
    loz.lineTo(c.x() + 16, c.y());
    loz.lineTo(c.x(), c.y() + 26);
    loz.lineTo(c.x() - 16, c.y());
    loz.closeSubpath();
    p.setBrush(QColor(110, 40, 130));
    p.setPen(QPen(gold, 1.6));
    p.drawPath(loz);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    // Four gold leaves, one every 90°, form the petals out from the centre; the small dot then
    // covers where they meet.
    for (int i = 0; i < 4; ++i) bambooLeaf(p, c, 90 * i, 9);
    p.setBrush(QColor(120, 30, 60));
    p.drawEllipse(c, 2, 2);
}

}  // namespace

// Worked for 55 x 180: body (0.5, 0.5, 54, 179), inner (3.5, 3.5, 48, 173). The pattern is clipped
// to the rounded inner rect, so designs may draw past it. restore drops the clip before the
// outline is stroked over the pattern's edge. Any design other than 0..3, including a negative
// one, falls to the brocade.
QImage paintCardBack(int design, int width, int height) {
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(0.5, 0.5, width - 1.0, height - 1.0);
    p.setPen(QPen(QColor(128, 108, 80), 1.0));
    p.setBrush(ivory);
    p.drawRoundedRect(body, 5, 5);
    const QRectF inner = body.adjusted(3, 3, -3, -3);
    QPainterPath clip;
    clip.addRoundedRect(inner, 3, 3);
    p.save();
    p.setClipPath(clip);
    switch (design) {
        case 0:
            orvinda(p, inner);
            break;
        case 1:
            classical(p, inner);
            break;
        case 2:
            inkBamboo(p, inner);
            break;
        case 3:
            greenLeaves(p, inner);
            break;
        default:
            purpleBrocade(p, inner);
            break;
    }
    p.restore();
    p.setPen(QPen(QColor(90, 70, 50, 160), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner, 3, 3);
    return image;
}

}  // namespace assets
