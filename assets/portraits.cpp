// Portraits of 32 x 32: image/face.img (18 of them, three rows of six in the portrait editor) and
// the built-in ones used when face.img is missing. Each is a small drawn head and shoulders on a
// coloured disc. Portrait 0 is a young man (east's default), 1 an old man with a beard (west's
// 老九), 17 a lady with a hair bun and pearls (north's 贵夫人).
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "assets/generators.h"
#include "platform/image_group.h"

namespace assets {

namespace {

// Picks the hair shapes paintPortrait draws. longHair and pigtails also get shapes painted behind
// the head before the shoulders, and they share one crown shape in the switch below.
enum class Hair { shortCut, parted, longHair, bun, bald, cap, pigtails, spiky };

// looks() fills this by aggregate initialisation in declaration order, so the trailing flags are
// positional: glasses, beard, moustache, earrings, pearls. For example, {…, Hair::bald, false,
// true, true} gives no glasses, a beard and a moustache, with the other two left false.
struct Look {
    QColor backdrop, skin, hair, clothes;
    Hair style;
    bool glasses = false, beard = false, moustache = false, earrings = false, pearls = false;
};

// Paints back to front: backdrop, hair behind, shoulders and neck, collar and pearls, head and
// ears, hair on top, then the face. Each layer covers the ones before it, so moving a block
// changes what shows through.
QImage paintPortrait(const Look& l) {
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Backdrop: a rounded tile with a soft light.
    QRadialGradient bg(QPointF(12, 10), 26);
    bg.setColorAt(0, l.backdrop.lighter(135));
    bg.setColorAt(1, l.backdrop);
    p.setPen(QPen(l.backdrop.darker(150), 1.0));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    // Everything after this is clipped to the same rounded tile as the backdrop, so the shoulders
    // and hair stay inside the rounded corners. restore() at the end drops the clip again.
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    p.setClipPath(clip);

    // Long hair behind the head and shoulders.
    p.setPen(Qt::NoPen);
    p.setBrush(l.hair);
    // Painted before the shoulders and head, so only the parts reaching past them stay visible, as
    // hair falling behind.
    if (l.style == Hair::longHair) p.drawRoundedRect(QRectF(7.5, 7, 17, 19), 7, 7);
    if (l.style == Hair::pigtails) {
        p.drawEllipse(QPointF(7.5, 18), 3, 4.5);
        p.drawEllipse(QPointF(24.5, 18), 3, 4.5);
    }
    // Shoulders.
    QPainterPath body;
    // The path starts and ends at y = 33, below the clip, so the outline of its closing edge never
    // shows along the bottom.
    body.moveTo(3, 33);
    body.cubicTo(4, 23, 28, 23, 29, 33);
    body.closeSubpath();
    p.setBrush(l.clothes);
    p.setPen(QPen(l.clothes.darker(140), 0.8));
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(l.skin.darker(108));
    p.drawRect(QRectF(13.5, 20, 5, 5));  // neck
    // Collar.
    p.setBrush(l.clothes.lighter(140));
    QPainterPath collar;
    collar.moveTo(12, 24.5);
    collar.lineTo(16, 28);
    collar.lineTo(20, 24.5);
    collar.lineTo(19, 24);
    collar.lineTo(16, 26.5);
    collar.lineTo(13, 24);
    collar.closeSubpath();
    p.drawPath(collar);
    if (l.pearls) {
        p.setBrush(QColor(250, 250, 240));
        // Seven beads, 1.35 apart, from x = 12 to 20.1. The factor (i < 4 ? i : 6 - i) runs
        // 0,1,2,3,2,1,0, so with the 0.7 step the string dips to y = 27.3 at the middle bead and
        // rises back to 25.2 at both ends.
        for (int i = 0; i < 7; ++i)
            p.drawEllipse(QPointF(12 + i * 1.35, 25.2 + (i < 4 ? i : 6 - i) * 0.7), 0.8, 0.8);
    }
    // Head.
    p.setPen(QPen(l.skin.darker(130), 0.7));
    p.setBrush(l.skin);
    // The head spans x 9.5 to 22.5, and the ears are centred on its two sides. Both ears use the
    // same skin outline pen as the head.
    p.drawEllipse(QRectF(9.5, 7, 13, 15));
    p.drawEllipse(QPointF(9.6, 14.5), 1.4, 2);  // ears
    p.drawEllipse(QPointF(22.4, 14.5), 1.4, 2);
    // Earrings sit under the ear centres, at y 17 against 14.5. They are drawn without a pen.
    if (l.earrings) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 190, 60));
        p.drawEllipse(QPointF(9.4, 17), 0.9, 0.9);
        p.drawEllipse(QPointF(22.6, 17), 0.9, 0.9);
    }
    // Hair on top.
    p.setPen(Qt::NoPen);
    p.setBrush(l.hair);
    switch (l.style) {
        case Hair::shortCut:
            // Qt chord angles are in sixteenths of a degree, counter-clockwise from three o'clock,
            // so 0 to 180 * 16 fills the upper half of the rectangle.
            p.drawChord(QRectF(9, 5.5, 14, 11), 0, 180 * 16);
            break;
        case Hair::parted: {
            p.drawChord(QRectF(9, 5.5, 14, 11), 0, 180 * 16);
            // The extra ellipse on the left of the crown gives the side parting.
            p.drawEllipse(QRectF(9, 8, 6, 5));
            break;
        }
        case Hair::longHair:
        case Hair::pigtails:
            p.drawChord(QRectF(8.5, 5.5, 15, 13), 0, 180 * 16);
            break;
        case Hair::bun:
            p.drawChord(QRectF(9, 6, 14, 11), 0, 180 * 16);
            p.drawEllipse(QPointF(16, 5.2), 4, 3.2);
            p.setBrush(QColor(210, 40, 50));
            p.drawRect(QRectF(12, 4.6, 8, 1));  // a hairpin
            break;
        case Hair::bald:
            // Only side tufts are drawn. The left chord starts at 90 degrees and spans 180,
            // filling the left half of its small rectangle. The right one starts at 270 and fills
            // the right half, so the crown stays bare.
            p.drawChord(QRectF(8.8, 10, 3.5, 6), 90 * 16, 180 * 16);
            p.drawChord(QRectF(19.7, 10, 3.5, 6), 270 * 16, 180 * 16);
            break;
        case Hair::cap:
            p.drawChord(QRectF(9, 5, 14, 12), 0, 180 * 16);
            // The hair chord is drawn first, then the cap's crown and brim in a darker shade of
            // the clothes colour over it.
            p.setBrush(l.clothes.darker(115));
            p.drawChord(QRectF(9, 3.8, 14, 11), 0, 180 * 16);
            p.drawRoundedRect(QRectF(7.5, 8.6, 17, 2), 1, 1);
            break;
        case Hair::spiky: {
            QPainterPath spikes;
            spikes.moveTo(9, 12);
            // Seven points from x 9.5 to 22.7, 2.2 apart. Even i goes to y 3.8 and odd i to 7.5,
            // so the row starts and ends on a tall spike. The path then closes back along y = 12.
            for (int i = 0; i <= 6; ++i) spikes.lineTo(9.5 + i * 2.2, (i & 1) ? 7.5 : 3.8);
            spikes.lineTo(23, 12);
            spikes.closeSubpath();
            p.drawPath(spikes);
            break;
        }
    }
    // Face.
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(13.6, 14), 0.95, 1.1);
    p.drawEllipse(QPointF(18.4, 14), 0.95, 1.1);
    p.setPen(QPen(QColor(80, 50, 40, 180), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(12.4, 12.2), QPointF(14.8, 12));
    p.drawLine(QPointF(17.2, 12), QPointF(19.6, 12.2));
    p.setPen(QPen(QColor(170, 60, 60), 0.8, Qt::SolidLine, Qt::RoundCap));
    // Spans 200 to 340 degrees, the lower part of the small rectangle, which makes a smile.
    p.drawArc(QRectF(14, 16, 4, 2.6), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    // Cheeks in pink at alpha 60, so the skin shows through.
    p.setBrush(QColor(240, 120, 120, 60));
    p.drawEllipse(QPointF(12.4, 17), 1.5, 1);
    p.drawEllipse(QPointF(19.6, 17), 1.5, 1);
    // The lenses share the eye centres. Their inner edges fall at 13.6 + 2.2 = 15.8 and 18.4 − 2.2
    // = 16.2, which is where the bridge line runs.
    if (l.glasses) {
        p.setPen(QPen(QColor(40, 40, 40), 0.7));
        p.setBrush(QColor(200, 230, 255, 50));
        p.drawEllipse(QPointF(13.6, 14), 2.2, 1.9);
        p.drawEllipse(QPointF(18.4, 14), 2.2, 1.9);
        p.drawLine(QPointF(15.8, 14), QPointF(16.2, 14));
    }
    // Beard and moustache take the hair colour. They are painted after the mouth, so they can
    // cover it.
    if (l.moustache || l.beard) {
        p.setPen(Qt::NoPen);
        p.setBrush(l.hair);
        if (l.moustache) p.drawRoundedRect(QRectF(13.6, 15.6, 4.8, 1.2), 0.6, 0.6);
        if (l.beard) {
            QPainterPath beard;
            beard.moveTo(11.5, 17);
            // Two quadratic curves run between the same end points at y 17. The outer one is
            // pulled toward y 27 and the inner one toward 20.5, leaving a crescent under the
            // mouth.
            beard.quadTo(16, 27, 20.5, 17);
            beard.quadTo(16, 20.5, 11.5, 17);
            p.drawPath(beard);
        }
    }
    p.restore();
    return image;
}

// An entry's index is its portrait number. writePortraits stores the entries in this order, and
// order[] refers to them by index, so inserting or moving an entry renumbers every later portrait.
std::vector<Look> looks() {
    const QColor fair(250, 218, 186), warm(236, 196, 156), tan(210, 164, 120);
    const QColor black(30, 26, 26), brown(92, 58, 34), grey(196, 196, 200), chestnut(130, 70, 40);
    std::vector<Look> v = {
        {QColor(90, 150, 210), fair, black, QColor(40, 80, 160), Hair::shortCut},  // 0 young man
        {QColor(190, 170, 120), warm, grey, QColor(110, 80, 50), Hair::bald, false, true, true},  // 1 老九
        {QColor(230, 150, 160), fair, black, QColor(200, 40, 70), Hair::longHair, false, false, false, true},
        {QColor(120, 190, 140), tan, brown, QColor(40, 110, 60), Hair::cap},
        {QColor(240, 200, 110), fair, chestnut, QColor(220, 120, 30), Hair::pigtails},
        {QColor(150, 140, 200), warm, black, QColor(70, 60, 130), Hair::parted, true},
        {QColor(200, 120, 100), tan, black, QColor(150, 40, 30), Hair::spiky},
        {QColor(170, 210, 220), fair, brown, QColor(60, 130, 150), Hair::longHair, true},
        {QColor(220, 220, 180), warm, grey, QColor(80, 80, 90), Hair::parted, true, false, true},
        {QColor(110, 170, 120), fair, black, QColor(200, 60, 60), Hair::bun},
        {QColor(200, 180, 230), warm, chestnut, QColor(120, 70, 160), Hair::shortCut, false, false, true},
        {QColor(250, 180, 130), fair, black, QColor(230, 90, 60), Hair::pigtails, false, false, false, true},
        {QColor(140, 160, 180), tan, black, QColor(50, 50, 60), Hair::cap, true},
        {QColor(236, 160, 190), fair, chestnut, QColor(240, 150, 180), Hair::longHair, false, false, false,
         true},
        {QColor(180, 150, 110), warm, grey, QColor(90, 120, 80), Hair::bald, true, false, true},
        {QColor(120, 200, 200), fair, brown, QColor(30, 140, 140), Hair::spiky},
        {QColor(210, 110, 110), warm, black, QColor(60, 60, 60), Hair::parted, false, true, false},
        {QColor(176, 120, 170), fair, black, QColor(130, 30, 90), Hair::bun, false, false, false, true,
         true},  // 17 贵夫人
    };
    return v;
}

}  // namespace

void writePortraits(AssetOutput& out) {
    const auto all = looks();
    std::vector<std::string> group;
    for (const auto& look : all) group.push_back(pngBytes(paintPortrait(look)));
    out.gameFile("image/face.img", platform::ImageGroup::serialize(group));
    // Built-in: east, north and west's defaults first (0, 17, 1), then the rest in order.
    const int order[] = {0, 17, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The bound 12 must match the length of order. Every value in order must also stay below the
    // number of looks, because it indexes group directly.
    for (int i = 0; i < 12; ++i)
        out.builtinFile("portraits/" + std::to_string(i) + ".png", group[static_cast<std::size_t>(order[i])]);
}

}  // namespace assets
