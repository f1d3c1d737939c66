// Card faces: an ivory card with rounded corners and a thin border, a small index of both dice
// along the top edge (the only part of a card that shows in a stacked hand), and the two dice
// faces one above the other. Ones and fours are red; on 天牌 one line of three in each six is red.
#include "assets/card_pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include "assets/card_faces.h"
#include "platform/image_group.h"

namespace assets {

namespace {

struct PipSpot {
    double x, y;
};

// Pip places in a unit box, dice fashion.
std::vector<PipSpot> pipSpots(int pips) {
    const double l = 0.27, c = 0.5, r = 0.73, t = 0.2, m = 0.5, b = 0.8;
    switch (pips) {
        case 1:
            return {{c, m}};
        case 2:
            return {{r, t}, {l, b}};
        case 3:
            return {{r, t}, {c, m}, {l, b}};
        case 4:
            return {{l, t}, {r, t}, {l, b}, {r, b}};
        case 5:
            return {{l, t}, {r, t}, {c, m}, {l, b}, {r, b}};
        default:
            return {{l, t}, {l, m}, {l, b}, {r, t}, {r, m}, {r, b}};
    }
}

void paintPip(QPainter& p, QPointF centre, double radius, const QColor& colour) {
    // A pip is a shallow round hollow: a dark rim, a lighter body and a highlight at the top left.
    p.setPen(Qt::NoPen);
    if (radius >= 3) {
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(centre + QPointF(0.4, 0.7), radius, radius);
    }
    QRadialGradient g(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.3);
    g.setColorAt(0.0, colour.lighter(radius >= 3 ? 160 : 110));
    g.setColorAt(0.55, colour);
    g.setColorAt(1.0, colour.darker(150));
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

void paintCardBody(QPainter& p, int width, int height) {
    const QRectF body(0.5, 0.5, width - 1.0, height - 1.0);
    QLinearGradient fill(0, 0, width, 0);
    fill.setColorAt(0.0, ivory.darker(104));
    fill.setColorAt(0.35, ivory.lighter(103));
    fill.setColorAt(1.0, ivory.darker(106));
    p.setPen(QPen(QColor(128, 108, 80), 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(body, 5, 5);
    // An inner hairline gives the edge some depth.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
}

}  // namespace

void paintDie(QPainter& p, const QRectF& box, int pips, double pipRadius, bool redLine) {
    const auto spots = pipSpots(pips);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const QPointF centre(box.left() + spots[i].x * box.width(), box.top() + spots[i].y * box.height());
        bool red = pips == 1 || pips == 4;
        if (pips == 6 && redLine && i < 3) red = true;  // the left line of three
        const double radius = pips == 1 ? pipRadius * 1.45 : pipRadius;
        paintPip(p, centre, radius, red ? pipRed : pipBlack);
    }
}

QImage paintCardFace(int kind, int width, int height) {
    const CardFace& face = cardFaces[static_cast<std::size_t>(kind)];
    const bool heaven = face.upperDie == 6 && face.lowerDie == 6;
    QImage image = canvas(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintCardBody(p, width, height);

    // The index: both dice in small along the top edge.
    const double cell = 11;
    const double indexLeft = (width - 2 * cell - 5) / 2.0;
    for (int d = 0; d < 2; ++d) {
        const QRectF box(indexLeft + d * (cell + 5), 2.5, cell, cell);
        p.setPen(QPen(QColor(180, 160, 125), 0.8));
        p.setBrush(QColor(255, 252, 240));
        p.drawRoundedRect(box, 2, 2);
        paintDie(p, box.adjusted(0.5, 0.5, -0.5, -0.5), d == 0 ? face.upperDie : face.lowerDie, 1.35, heaven);
    }

    // The two large dice, split by an engraved line.
    const double top = 18, bottom = height - 4;
    const double middle = (top + bottom) / 2;
    const double radius = width * 0.118;
    const QRectF upper(5, top, width - 10, middle - top - 2);
    const QRectF lower(5, middle + 2, width - 10, bottom - middle - 2);
    p.setPen(QPen(QColor(170, 150, 115), 1.0));
    p.drawLine(QPointF(6, 16.5), QPointF(width - 6, 16.5));
    p.setPen(QPen(QColor(150, 128, 95), 1.0));
    p.drawLine(QPointF(9, middle), QPointF(width - 9, middle));
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    p.drawLine(QPointF(9, middle + 1), QPointF(width - 9, middle + 1));
    paintDie(p, upper, face.upperDie, radius, heaven);
    paintDie(p, lower, face.lowerDie, radius, heaven);
    return image;
}

namespace {
QImage sideways(const QImage& upright) {
    // Turned a quarter anticlockwise: the card's top edge, with its index, lies at the left,
    // which is the part that shows when sideways cards overlap from the left.
    return upright.transformed(QTransform().rotate(-90));
}
}  // namespace

std::vector<QImage> uprightCards() {
    std::vector<QImage> cards;
    for (int k = 0; k < kindCount; ++k) cards.push_back(paintCardFace(k, uprightWidth, uprightHeight));
    for (int d = 0; d < backCount; ++d) cards.push_back(paintCardBack(d, uprightWidth, uprightHeight));
    return cards;
}

std::vector<QImage> sidewaysCards() {
    std::vector<QImage> cards;
    for (int k = 0; k < kindCount; ++k)
        cards.push_back(sideways(paintCardFace(k, sidewaysHeight, sidewaysWidth)));
    for (int d = 0; d < backCount; ++d)
        cards.push_back(sideways(paintCardBack(d, sidewaysHeight, sidewaysWidth)));
    return cards;
}

void writeCardGroups(AssetOutput& out, const std::string& deckPicturePath) {
    const auto upright = uprightCards();
    const auto lying = sidewaysCards();
    std::vector<std::string> bytes;
    for (const auto& card : upright) bytes.push_back(pngBytes(card));
    out.gameFile("image/spai.img", platform::ImageGroup::serialize(bytes));
    bytes.clear();
    for (const auto& card : lying) bytes.push_back(pngBytes(card));
    out.gameFile("image/hpai.img", platform::ImageGroup::serialize(bytes));

    if (deckPicturePath.empty()) return;
    // The whole deck on a green cloth: the 26 upright pictures, then the sideways ones below.
    const int gap = 6;
    const int width = gap + static_cast<int>(upright.size()) * (uprightWidth + gap);
    const int perRow = (width - gap) / (sidewaysWidth + gap);
    const int lyingRows = (static_cast<int>(lying.size()) + perRow - 1) / perRow;
    const int height = gap + uprightHeight + gap + lyingRows * (sidewaysHeight + gap);
    QImage deck = canvas(width, height, QColor(34, 92, 60));
    QPainter p(&deck);
    for (std::size_t i = 0; i < upright.size(); ++i)
        p.drawImage(gap + static_cast<int>(i) * (uprightWidth + gap), gap, upright[i]);
    for (std::size_t i = 0; i < lying.size(); ++i) {
        const int row = static_cast<int>(i) / perRow, col = static_cast<int>(i) % perRow;
        p.drawImage(gap + col * (sidewaysWidth + gap), 2 * gap + uprightHeight + row * (sidewaysHeight + gap),
                    lying[i]);
    }
    p.end();
    writeIfChanged(deckPicturePath, pngBytes(deck));
}

}  // namespace assets
