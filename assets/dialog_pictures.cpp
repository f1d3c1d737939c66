// Pictures held by the dialogs: the login banner, the rules, password and top-up pictures, the
// shuffle animation of the notice, the appearance dialog's badge and lamps, the sound dialog's
// preview button and waveform animation, and the about box's banner and small pictures.
// Animations are GIF files (our own encoder), so QMovie plays them as they are.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "assets/generators.h"
#include "assets/gif_writer.h"
#include "assets/icon_painting.h"

namespace assets {

namespace {

// A vertical red gradient with gold rules 2.5 px inside the top and bottom edges. Antialiasing is
// left to the caller, so loginBack draws it unsmoothed.
void lacquerBand(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(176, 30, 36));
    g.setColorAt(1, QColor(110, 10, 18));
    p.fillRect(r, g);
    p.setPen(QPen(gold, 1.0));
    p.drawLine(QPointF(r.left(), r.bottom() - 2.5), QPointF(r.right(), r.bottom() - 2.5));
    p.drawLine(QPointF(r.left(), r.top() + 2.5), QPointF(r.right(), r.top() + 2.5));
}

// Later calls paint over earlier ones, so the back lies underneath the two faces. scale multiplies
// both the offsets and the card sizes; at 1.15 each card is 12.65 x 36.8 px.
void fanOfCards(QPainter& p, QPointF centre, double scale) {
    paintMiniBack(p, centre + QPointF(-9 * scale, 1 * scale), 11 * scale, 32 * scale, -22);
    paintMiniCard(p, centre + QPointF(-2 * scale, -1 * scale), 11 * scale, 32 * scale, -6, 4, 1);
    paintMiniCard(p, centre + QPointF(6 * scale, 0), 11 * scale, 32 * scale, 12, 6, 6);
}

// A dark copy shifted 1 px down and right is drawn first, so the gold text on top gets a shadow.
void goldText(QPainter& p, const QRectF& r, const QString& text, const QFont& font,
              int flags = Qt::AlignCenter) {
    p.setFont(font);
    p.setPen(QColor(60, 0, 0, 180));
    p.drawText(r.translated(1, 1), flags, text);
    p.setPen(QColor(255, 224, 130));
    p.drawText(r, flags, text);
}

QImage loginBack() {
    QImage image = canvas(267, 48);
    QPainter p(&image);
    lacquerBand(p, QRectF(0, 0, 267, 48));
    return image;
}

QImage loginLeft() {
    QImage image = canvas(100, 47);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    lacquerBand(p, QRectF(0, 0, 100, 48));
    fanOfCards(p, QPointF(30, 24), 1.15);
    return image;
}

QImage loginRight() {
    QImage image = canvas(173, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    lacquerBand(p, QRectF(0, 0, 173, 48));
    goldText(p, QRectF(0, 4, 173, 40), QStringLiteral("Lanvorn V6.4"), latinFont(20, true));
    return image;
}

// The band is shifted so that its gold rules fall outside this 33-px-high canvas (the top rule at
// -5.5, the bottom at 37.5); only the gradient shows behind the text.
QImage loginText() {
    QImage image = canvas(161, 33);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    lacquerBand(p, QRectF(-2, -8, 173, 48));
    goldText(p, QRectF(0, 0, 161, 33), QStringLiteral("四川长牌 欢迎您"), captionFont(19, true));
    return image;
}

// The pages are two quad-curved halves meeting at x = 22.5. The five text lines on the left page
// rise 1 px from left to right.
QImage rulesPicture() {
    // An open rule book with a card on it.
    QImage image = canvas(45, 45);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath book;
    book.moveTo(4, 12);
    book.quadTo(13, 8, 22.5, 12);
    book.quadTo(32, 8, 41, 12);
    book.lineTo(41, 38);
    book.quadTo(32, 34, 22.5, 38);
    book.quadTo(13, 34, 4, 38);
    book.closeSubpath();
    p.setPen(QPen(QColor(120, 20, 20), 2.0));
    p.setBrush(QColor(252, 246, 230));
    p.drawPath(book);
    p.setPen(QPen(QColor(160, 140, 110), 1.0));
    p.drawLine(QPointF(22.5, 12), QPointF(22.5, 38));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(7, 17 + i * 4), QPointF(19, 16 + i * 4));
    paintMiniCard(p, QPointF(32, 24), 9, 22, 8, 6, 6);
    return image;
}

// The shackle is the upper half of a 14 x 16 box with short legs down to y = 15. The body drawn
// next starts at 13.5 and covers the leg ends.
QImage passwordPicture() {
    // A padlock.
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 120, 130), 3.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(9, 3, 14, 16), 0, 180 * 16);
    p.drawLine(QPointF(9, 11), QPointF(9, 15));
    p.drawLine(QPointF(23, 11), QPointF(23, 15));
    QLinearGradient g(0, 14, 0, 30);
    g.setColorAt(0, QColor(250, 210, 90));
    g.setColorAt(1, QColor(190, 130, 30));
    p.setPen(QPen(QColor(130, 90, 20), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(5.5, 13.5, 21, 16), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 50, 10));
    p.drawEllipse(QPointF(16, 20), 2.2, 2.2);
    p.drawRect(QRectF(15.2, 20, 1.6, 5));
    return image;
}

// Flattening the ellipse to 0.42 of the radius shows the coin edge-on, and the gradient's centre
// sits up and left for the highlight.
void coin(QPainter& p, QPointF c, double r) {
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.4), r * 1.4);
    g.setColorAt(0, QColor(255, 240, 160));
    g.setColorAt(1, QColor(196, 136, 28));
    p.setPen(QPen(QColor(130, 86, 10), 1.0));
    p.setBrush(g);
    p.drawEllipse(c, r, r * 0.42);
}

QImage buyPointsPicture() {
    // Stacks of gold coins and the word vu币.
    QImage image = canvas(76, 48);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Coins are drawn bottom-up at 4.5-px steps, so each higher coin overlaps the one beneath it.
    for (int i = 0; i < 5; ++i) coin(p, QPointF(18, 40 - i * 4.5), 12);
    for (int i = 0; i < 3; ++i) coin(p, QPointF(38, 42 - i * 4.5), 11);
    p.setFont(captionFont(14, true));
    p.setPen(lacquer);
    p.drawText(QRectF(46, 4, 30, 30), Qt::AlignCenter, QStringLiteral("vu币"));
    return image;
}

// The shuffle: two cards changing places around a third, 12 frames.
std::vector<QImage> shuffleFrames() {
    std::vector<QImage> frames;
    for (int f = 0; f < 12; ++f) {
        QImage image = canvas(39, 39);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // t makes one full turn over 12 frames, 30° per frame. At frame 0, dx = 0 and the outer
        // cards sit 2.5 px above and below centre; at frame 3 they are 10 px to either side and
        // level. The first card is drawn under the centre card and the third over it.
        const double t = f / 12.0 * 2 * M_PI;
        const double dx = 10 * std::sin(t), lift = 2.5 * std::cos(t);
        paintMiniBack(p, QPointF(19.5 - dx, 19.5 + lift), 10.5, 28, -10 * std::sin(t));
        paintMiniBack(p, QPointF(19.5, 19.5), 10.5, 28, 0);
        paintMiniBack(p, QPointF(19.5 + dx, 19.5 - lift), 10.5, 28, 10 * std::sin(t));
        frames.push_back(image);
    }
    return frames;
}

QImage appearanceBadge() {
    // Three cards fanned on a ribbon that says 牌面图案.
    QImage image = canvas(144, 39);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath ribbon;
    // A corner radius of 11 on a 22-px-tall rect turns both ends into semicircles. The cards drawn
    // after the ribbon cover its left end.
    ribbon.addRoundedRect(QRectF(30, 8.5, 112, 22), 11, 11);
    QLinearGradient g(0, 8, 0, 30);
    g.setColorAt(0, QColor(196, 44, 44));
    g.setColorAt(1, QColor(128, 16, 22));
    p.setPen(QPen(gold, 1.0));
    p.setBrush(g);
    p.drawPath(ribbon);
    paintMiniBack(p, QPointF(14, 20), 10, 30, -18);
    paintMiniCard(p, QPointF(22, 19.5), 10, 30, -2, 5, 5);
    paintMiniCard(p, QPointF(30, 20), 10, 30, 14, 4, 1);
    goldText(p, QRectF(40, 8, 100, 22), QStringLiteral("牌面图案"), captionFont(15, true));
    return image;
}

QImage lamp(bool lit) {
    QImage image = canvas(lit ? 11 : 12, 7);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The ellipse fills the canvas width less one pixel and is 6 px tall, inset half a pixel so
    // the 0.8-px outline stays inside. The gradient centre sits up and left for a highlight.
    const QRectF r(0.5, 0.5, image.width() - 1.0, 6);
    QRadialGradient g(r.center() - QPointF(1, 1), r.width() * 0.6);
    g.setColorAt(0, lit ? QColor(255, 250, 160) : QColor(210, 210, 210));
    g.setColorAt(1, lit ? QColor(230, 60, 30) : QColor(120, 120, 120));
    p.setPen(QPen(lit ? QColor(140, 30, 10) : QColor(90, 90, 90), 0.8));
    p.setBrush(g);
    p.drawEllipse(r);
    return image;
}

QImage previewButton() {
    // A speaker with sound waves.
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath speaker;
    speaker.moveTo(4, 12);
    speaker.lineTo(10, 12);
    speaker.lineTo(17, 5);
    speaker.lineTo(17, 27);
    speaker.lineTo(10, 20);
    speaker.lineTo(4, 20);
    speaker.closeSubpath();
    QLinearGradient g(0, 5, 0, 27);
    g.setColorAt(0, QColor(90, 110, 150));
    g.setColorAt(1, QColor(40, 50, 90));
    p.setPen(QPen(QColor(30, 30, 60), 1.0));
    p.setBrush(g);
    p.drawPath(speaker);
    p.setBrush(Qt::NoBrush);
    // Three arcs with radii 4, 8 and 12 around (18, 16) span -45° to +45°; their alpha drops by 50
    // per arc (230, 180, 130).
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(200, 40, 40, 230 - i * 50), 1.8, Qt::SolidLine, Qt::RoundCap));
        const double r = 4 + i * 4;
        p.drawArc(QRectF(18 - r, 16 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    return image;
}

// The waveform: bars of a level meter rising and falling, 10 frames.
std::vector<QImage> waveformFrames() {
    std::vector<QImage> frames;
    for (int f = 0; f < 10; ++f) {
        QImage image = canvas(56, 48);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 60, 40), 1.0));
        p.setBrush(QColor(16, 30, 20));
        p.drawRoundedRect(QRectF(0.5, 0.5, 55, 47), 4, 4);
        for (int b = 0; b < 8; ++b) {
            // level lies in 0.2..0.95, so segments = trunc(level * 9) runs from 1 to 8. For
            // example, bar 0 in frame 0 has sin(0) = 0, giving level 0.2 and one segment. Segments
            // 0..4 are green, 5..6 yellow and 7 red.
            const double level =
                0.2 + 0.75 * std::fabs(std::sin(0.9 * b + f * 0.63) * std::cos(0.4 * b - f * 0.31));
            const int segments = static_cast<int>(level * 9);
            for (int s = 0; s < segments; ++s) {
                const QColor c = s < 5   ? QColor(60, 220, 90)
                                 : s < 7 ? QColor(240, 210, 50)
                                         : QColor(240, 60, 40);
                p.setPen(Qt::NoPen);
                p.setBrush(c);
                // Bars stand 6 px apart, and segments stack upward in 4-px steps from y = 42.
                p.drawRect(QRectF(5 + b * 6, 42 - s * 4, 4.5, 3));
            }
        }
        frames.push_back(image);
    }
    return frames;
}

QImage aboutBanner() {
    QImage image = canvas(415, 62);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    lacquerBand(p, QRectF(0, 0, 415, 62));
    fanOfCards(p, QPointF(36, 31), 1.45);
    paintMiniCard(p, QPointF(384, 31), 15, 46, 10, 6, 5);
    goldText(p, QRectF(78, 4, 260, 32), QStringLiteral("Lanvorn V6.4"), latinFont(24, true),
             Qt::AlignLeft | Qt::AlignVCenter);
    goldText(p, QRectF(80, 34, 280, 24), QStringLiteral("四川长牌 · 三人对弈"), captionFont(16, true),
             Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

}  // namespace

// Each builtinFile call both writes the file and adds its name to the list that finish turns into
// builtin.qrc, so everything here must be written before finish runs.
void writeDialogPictures(AssetOutput& out) {
    out.builtinFile("login/banner_back.png", pngBytes(loginBack()));
    out.builtinFile("login/banner_left.png", pngBytes(loginLeft()));
    out.builtinFile("login/banner_right.png", pngBytes(loginRight()));
    out.builtinFile("login/banner_text.png", pngBytes(loginText()));
    out.builtinFile("dialogs/rules.png", pngBytes(rulesPicture()));
    out.builtinFile("dialogs/password.png", pngBytes(passwordPicture()));
    out.builtinFile("dialogs/buy_points.png", pngBytes(buyPointsPicture()));
    out.builtinFile("dialogs/shuffle.gif", encodeGif(shuffleFrames(), 8));
    out.builtinFile("dialogs/appearance_badge.png", pngBytes(appearanceBadge()));
    out.builtinFile("dialogs/lamp_lit.png", pngBytes(lamp(true)));
    out.builtinFile("dialogs/lamp_unlit.png", pngBytes(lamp(false)));
    out.builtinFile("dialogs/sound_preview.png", pngBytes(previewButton()));
    out.builtinFile("dialogs/waveform.gif", encodeGif(waveformFrames(), 10));
    out.builtinFile("about/banner.png", pngBytes(aboutBanner()));
    out.builtinFile("about/icon.png", pngBytes(programIcon(32)));
    // An immediately invoked lambda builds the envelope picture in place, with its painter ending
    // before the image is encoded.
    out.builtinFile("about/mail.png", pngBytes([] {
                        QImage image = canvas(32, 32);
                        QPainter p(&image);
                        p.setRenderHint(QPainter::Antialiasing);
                        paintEnvelope(p, QRectF(2.5, 7.5, 27, 18));
                        return image;
                    }()));
}

}  // namespace assets
