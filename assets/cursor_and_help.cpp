// The main window's mouse pointer 2.cur (a Windows cursor file written byte by byte: one 32 x 32
// picture in 32-bit colour with its mask, hot spot at the arrow's tip) and the help page.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "assets/generators.h"

namespace assets {

namespace {

void putU16(std::string& b, int v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void putU32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

QImage pointer() {
    // An arrow in lacquer red with a gold rim and a dark outline, leaning like the usual pointer.
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1.5, 1.5);
    arrow.lineTo(1.5, 22);
    arrow.lineTo(6.5, 17.5);
    arrow.lineTo(10.5, 26.5);
    arrow.lineTo(14, 25);
    arrow.lineTo(10.2, 16.2);
    arrow.lineTo(17, 16);
    arrow.closeSubpath();
    QLinearGradient g(0, 0, 16, 24);
    g.setColorAt(0, QColor(226, 60, 50));
    g.setColorAt(1, QColor(130, 12, 20));
    p.setPen(QPen(QColor(30, 10, 10), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(arrow);
    p.setPen(QPen(gold, 0.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath inner;
    inner.moveTo(3.2, 5.5);
    inner.lineTo(3.2, 18);
    p.drawPath(inner);
    return image;
}

std::string cursorBytes(const QImage& picture, int hotX, int hotY) {
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    std::string colour, mask;
    for (int y = h - 1; y >= 0; --y) {  // rows bottom-up
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        std::uint32_t bits = 0;
        for (int x = 0; x < w; ++x) {
            putU32(colour, line[x]);  // BGRA in memory order
            if (qAlpha(line[x]) == 0) bits |= 1u << (31 - x);
        }
        for (int s = 24; s >= 0; s -= 8) mask.push_back(static_cast<char>((bits >> s) & 0xFF));
    }
    std::string header;  // BITMAPINFOHEADER: the height counts colour and mask together
    putU32(header, 40);
    putU32(header, static_cast<std::uint32_t>(w));
    putU32(header, static_cast<std::uint32_t>(2 * h));
    putU16(header, 1);
    putU16(header, 32);
    putU32(header, 0);
    putU32(header, static_cast<std::uint32_t>(colour.size() + mask.size()));
    for (int i = 0; i < 4; ++i) putU32(header, 0);
    const std::string image = header + colour + mask;

    std::string out;
    putU16(out, 0);
    putU16(out, 2);  // a cursor
    putU16(out, 1);
    out.push_back(static_cast<char>(w));
    out.push_back(static_cast<char>(h));
    out.push_back('\0');
    out.push_back('\0');
    putU16(out, hotX);
    putU16(out, hotY);
    putU32(out, static_cast<std::uint32_t>(image.size()));
    putU32(out, 22);
    return out + image;
}

}  // namespace

void writeCursor(AssetOutput& out) { out.gameFile("2.cur", cursorBytes(pointer(), 1, 1)); }

void writeHelp(AssetOutput& out, const std::string& helpSource) {
    std::ifstream in(helpSource, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    out.gameFile("ZEzaza.html", text.str());
}

}  // namespace assets
