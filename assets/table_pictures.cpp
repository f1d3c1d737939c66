// The table's own pictures: the play buttons in three states, the bank call and the banker's
// icon, the tool buttons along the bottom, the five status-bar pictures, the fold buttons of the
// portrait editor, and the window and tray icons.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "assets/generators.h"
#include "assets/icon_painting.h"

namespace assets {

namespace {

// A 40 by 32 seal: a red gradient lit from the upper left, then an inner gold rule 2 pixels inside
// the outer edge. The caption is drawn twice so it looks embossed.
QImage bankCall() {
    // A round vermilion seal with 叫庄 in gold.
    QImage image = canvas(40, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(16, 11), 24);
    g.setColorAt(0, QColor(236, 80, 60));
    g.setColorAt(1, QColor(140, 14, 20));
    p.setPen(QPen(QColor(100, 10, 10), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, 37, 29), 11, 11);
    p.setPen(QPen(gold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3.5, 3.5, 33, 25), 9, 9);
    p.setFont(captionFont(13, true));
    // The first pass is translucent dark red in a rectangle shifted one pixel right and down. It
    // is drawn before the gold pass, so it shows only as a shadow.
    p.setPen(QColor(70, 0, 0, 170));
    p.drawText(QRectF(1, 1, 40, 32), Qt::AlignCenter, QStringLiteral("叫庄"));
    p.setPen(QColor(255, 226, 140));
    p.drawText(QRectF(0, 0, 40, 32), Qt::AlignCenter, QStringLiteral("叫庄"));
    return image;
}

// A gold coin 22 pixels across, lit from the upper left. The red 庄 is centred in the same
// rectangle as the coin's outline, so it sits in the middle of the coin.
QImage bankerIcon() {
    // A gold coin with a red 庄.
    QImage image = canvas(25, 23);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(9, 8), 14);
    g.setColorAt(0, QColor(255, 236, 150));
    g.setColorAt(1, QColor(196, 138, 30));
    p.setPen(QPen(QColor(130, 86, 10), 1.0));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 0.5, 22, 22));
    p.setPen(QPen(QColor(170, 110, 20), 0.8));
    p.setBrush(Qt::NoBrush);
    // The inner ring sits about 2.5 pixels inside the rim and gives the coin its raised edge.
    p.drawEllipse(QRectF(4, 3, 17, 17));
    p.setFont(captionFont(13, true));
    p.setPen(QColor(180, 20, 24));
    p.drawText(QRectF(1.5, 0.5, 22, 22), Qt::AlignCenter, QStringLiteral("庄"));
    return image;
}

QImage toolAppearance() {
    // A painter's palette with four dabs of colour.
    QImage image = canvas(31, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath palette;
    palette.addEllipse(QRectF(1.5, 4.5, 28, 23));
    QPainterPath hole;
    hole.addEllipse(QRectF(17, 17, 6, 5));
    p.setPen(QPen(QColor(120, 80, 40), 1.0));
    QLinearGradient wood(0, 4, 0, 28);
    wood.setColorAt(0, QColor(236, 196, 140));
    wood.setColorAt(1, QColor(196, 140, 80));
    p.setBrush(wood);
    // The thumb hole is cut out with subtracted() rather than painted over, so that spot is never
    // painted.
    p.drawPath(palette.subtracted(hole));
    const struct {
        double x, y;
        QColor c;
    } dabs[] = {{8, 11, QColor(210, 30, 40)},
                {15, 9, QColor(240, 190, 40)},
                {22, 11, QColor(40, 140, 70)},
                {8, 19, QColor(40, 90, 190)}};
    p.setPen(Qt::NoPen);
    for (const auto& d : dabs) {
        p.setBrush(d.c);
        p.drawEllipse(QPointF(d.x, d.y), 3.2, 2.8);
    }
    p.setPen(QPen(QColor(90, 60, 30), 2.0, Qt::SolidLine, Qt::RoundCap));
    // The brush handle is drawn last, from the top right to the palette's middle, so it lies
    // across the dabs.
    p.drawLine(QPointF(27, 2), QPointF(18, 15));
    return image;
}

// A cream disc with paintNotes drawn in a 20-pixel square inset 6 pixels from the canvas edges.
QImage toolMusic() {
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(12, 10), 22);
    g.setColorAt(0, QColor(255, 250, 230));
    g.setColorAt(1, QColor(220, 200, 150));
    p.setPen(QPen(QColor(150, 120, 70), 1.0));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    paintNotes(p, QRectF(6, 6, 20, 20), lacquer);
    return image;
}

QImage toolRules() {
    // A small scroll with 规则 on it.
    QImage image = canvas(40, 21);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 21);
    g.setColorAt(0, QColor(252, 240, 210));
    g.setColorAt(1, QColor(226, 204, 160));
    p.setPen(QPen(QColor(140, 100, 50), 1.0));
    p.setBrush(g);
    p.drawRect(QRectF(5.5, 2.5, 29, 16));
    p.setBrush(QColor(150, 30, 30));
    // The rollers are drawn after the paper, so they overlap its ends: the paper spans x 5.5 to
    // 34.5 and the rollers reach in to 6.5 and from 33.5.
    p.drawRoundedRect(QRectF(1.5, 1.5, 5, 18), 2, 2);
    p.drawRoundedRect(QRectF(33.5, 1.5, 5, 18), 2, 2);
    p.setFont(captionFont(11, true));
    p.setPen(QColor(120, 20, 20));
    p.drawText(QRectF(5, 2, 30, 17), Qt::AlignCenter, QStringLiteral("规则"));
    return image;
}

// Two face-down cards from paintMiniBack, the second painted over the first, then the magnifier.
QImage toolBeaten() {
    // Two face-down cards with a magnifying glass: look at the beaten cards.
    QImage image = canvas(40, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintMiniBack(p, QPointF(13, 16), 12, 28, -14);
    paintMiniBack(p, QPointF(20, 16), 12, 28, 4);
    p.setPen(QPen(QColor(60, 50, 40), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(33, 27), QPointF(37.5, 31));
    p.setPen(QPen(QColor(70, 60, 50), 2.0));
    p.setBrush(QColor(200, 230, 255, 150));
    // The lens is drawn after the handle, so its translucent glass and rim lie on top where the
    // two meet.
    p.drawEllipse(QPointF(29, 22), 6, 6);
    return image;
}

QImage toolFeedback() {
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintEnvelope(p, QRectF(2.5, 7.5, 27, 18));
    return image;
}

// Status-bar picture n (0..4): 0 a card, 1 a logged-in player, 2 the points coin, 3 system
// information, 4 the guest.
QImage statusPicture(int n) {
    QImage image = canvas(15, 15);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Any n outside 0..3 falls to the default, the grey guest. writeTablePictures passes 0..4, so
    // status/5.png comes from this default branch.
    switch (n) {
        case 0:
            paintMiniCard(p, QPointF(7.5, 7.5), 7, 14, 0, 4, 1);
            break;
        case 1:
            paintPerson(p, QRectF(1, 0.5, 13, 14), QColor(40, 140, 70), QColor(250, 214, 170));
            break;
        case 2: {
            QRadialGradient g(QPointF(5.5, 5), 9);
            g.setColorAt(0, QColor(255, 236, 150));
            g.setColorAt(1, QColor(200, 140, 30));
            p.setPen(QPen(QColor(140, 90, 10), 0.8));
            p.setBrush(g);
            p.drawEllipse(QRectF(1, 1, 13, 13));
            p.setFont(latinFont(9, true));
            p.setPen(QColor(150, 20, 20));
            p.drawText(QRectF(1, 1, 13, 13), Qt::AlignCenter, QStringLiteral("¥"));
            break;
        }
        case 3: {
            p.setPen(QPen(QColor(20, 70, 140), 0.8));
            p.setBrush(QColor(50, 120, 210));
            p.drawEllipse(QRectF(1, 1, 13, 13));
            p.setFont(QFont(latinFont(10, true)));
            p.setPen(Qt::white);
            p.drawText(QRectF(1, 1, 13, 13), Qt::AlignCenter, QStringLiteral("i"));
            break;
        }
        default:
            paintPerson(p, QRectF(1, 0.5, 13, 14), QColor(140, 140, 140), QColor(220, 220, 220));
            break;
    }
    return image;
}

QImage foldButton(bool up) {
    QImage image = canvas(18, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(7, 6), 12);
    g.setColorAt(0, QColor(226, 80, 64));
    g.setColorAt(1, QColor(140, 16, 22));
    p.setPen(QPen(QColor(100, 10, 10), 1.0));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 16, 16));
    QPainterPath arrow;
    // s flips the arrow. For up, s = −1, so the tip is at (9, 5) and the base at y 10.5. For down,
    // the tip is at (9, 13) and the base at y 7.5.
    const double s = up ? -1 : 1;
    arrow.moveTo(9, 9 + s * 4);
    arrow.lineTo(4.5, 9 - s * 1.5);
    arrow.lineTo(13.5, 9 - s * 1.5);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 170));
    p.drawPath(arrow);
    return image;
}

}  // namespace

// The program's icon: two long cards fanned out, 天牌 in front. Also used by the about box.
QImage programIcon(int size) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The layout is in 32-pixel units scaled by s. At size 64, s is 2 and every offset and length
    // doubles.
    const double s = size / 32.0;
    // At 16 pixels or fewer the fanned pair is replaced by one upright card, placed for a 16-pixel
    // canvas.
    if (size <= 16) {
        paintMiniCard(p, QPointF(8, 8), 7.5, 15, 0, 6, 6);
        return image;
    }
    // The back is painted first, so the tilted face card lies over it.
    paintMiniBack(p, QPointF(12 * s, 16.5 * s), 10 * s, 29 * s, -16);
    paintMiniCard(p, QPointF(19.5 * s, 16 * s), 11 * s, 30 * s, 10, 6, 6);
    return image;
}

// Nine play buttons come first, then the single pictures, the status pictures and the two icons.
// Each file is written as PNG.
void writeTablePictures(AssetOutput& out) {
    const struct {
        const char* name;
        const char* caption;
    } plays[] = {{"play", "出牌"}, {"pass", "过牌"}, {"hint", "提示"}};
    const struct {
        const char* suffix;
        ButtonState state;
    } states[] = {
        {"normal", ButtonState::normal}, {"hover", ButtonState::hover}, {"down", ButtonState::down}};
    // Three captions times three states give nine files named buttons/<name>_<state>.png, for
    // example buttons/pass_hover.png. They are identical apart from caption and state. The
    // captions are narrow literals decoded with fromUtf8, so the source must keep them as UTF-8.
    for (const auto& b : plays)
        for (const auto& s : states)
            out.builtinFile(std::string("buttons/") + b.name + "_" + s.suffix + ".png",
                            pngBytes(paintCaptionButton(58, 22, QString::fromUtf8(b.caption), s.state, 13)));
    out.builtinFile("buttons/callbank.png", pngBytes(bankCall()));
    out.builtinFile("buttons/banker.png", pngBytes(bankerIcon()));
    out.builtinFile("buttons/tool_appearance.png", pngBytes(toolAppearance()));
    out.builtinFile("buttons/tool_music.png", pngBytes(toolMusic()));
    out.builtinFile("buttons/tool_rules.png", pngBytes(toolRules()));
    out.builtinFile("buttons/tool_beaten.png", pngBytes(toolBeaten()));
    out.builtinFile("buttons/tool_feedback.png", pngBytes(toolFeedback()));
    out.builtinFile("buttons/fold_up.png", pngBytes(foldButton(true)));
    out.builtinFile("buttons/fold_down.png", pngBytes(foldButton(false)));
    // Files are numbered from 1: statusPicture(0), the card, is written as status/1.png.
    for (int n = 0; n < 5; ++n)
        out.builtinFile("status/" + std::to_string(n + 1) + ".png", pngBytes(statusPicture(n)));
    out.builtinFile("icons/window.png", pngBytes(programIcon(32)));
    // At 16 pixels the tray icon takes programIcon's single-card branch, while the 32-pixel window
    // icon shows both cards.
    out.builtinFile("icons/tray.png", pngBytes(programIcon(16)));
}

}  // namespace assets
