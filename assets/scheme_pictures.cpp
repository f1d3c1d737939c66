// The six built-in scheme pictures, each a tile that repeats without a seam:
//   A  淡淡清香 window: plum blossoms on pale cream
//   B  淡淡清香 cloth: sage green linen with faint sprigs
//   C  暖暖木纹 window: light maple grain
//   D  暖暖木纹 cloth: warm teak planks
//   E  流行时尚 window: interlocking rings on cool grey
//   F  流行时尚 cloth: deep teal with a fine diamond grid
// Noise is periodic over the tile and every shape is drawn again one tile over, so the edges meet.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>

#include "assets/generators.h"

namespace assets {

namespace {

// Mixes the three integers with unsigned multiplies that wrap modulo 2^32. It then keeps the low
// 24 bits and divides by 0xFFFFFF, so the result lies in 0..1 inclusive and the same (x, y, seed)
// always gives the same value.
double hashUnit(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Value noise that repeats across a tile of `size` pixels, with cellsX by cellsY lattice cells.
double periodicNoise2(double x, double y, int size, int cellsX, int cellsY, int seed) {
    // Scales pixels to lattice cells. With size 128 and 4 cells, x = 40 gives fx = 1.25, so x0 = 1
    // and tx = 0.25.
    const double fx = x * cellsX / size, fy = y * cellsY / size;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const double tx = fx - x0, ty = fy - y0;
    // The double modulo wraps an index into 0..cells−1, negative ones included. At the tile's
    // right edge index cellsX maps back to 0, and that is what makes the noise repeat every size
    // pixels.
    auto at = [&](int i, int j) {
        return hashUnit(((i % cellsX) + cellsX) % cellsX, ((j % cellsY) + cellsY) % cellsY, seed);
    };
    // Smoothstep, 3t² − 2t³. Its slope is zero at 0 and at 1, so the borders between cells leave
    // no visible crease.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    const double sx = smooth(tx), sy = smooth(ty);
    // A bilinear blend of the four corners with the smoothed weights. It never leaves the range of
    // the corner values, so the result stays in 0..1.
    return (a * (1 - sx) + b * sx) * (1 - sy) + (c * (1 - sx) + d * sx) * sy;
}

double periodicNoise(double x, double y, int size, int cells, int seed) {
    return periodicNoise2(x, y, size, cells, cells, seed);
}

// Each octave doubles the cell count (baseCells << o), halves the weight and uses seed + o so the
// layers differ. Dividing by the total keeps the result in 0..1. With 4 octaves the weights are 1,
// 0.5, 0.25 and 0.125, for a total of 1.875. Each octave has a whole number of cells per tile, so
// the sum still repeats every size pixels.
double fractalNoise(double x, double y, int size, int baseCells, int octaves, int seed) {
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * periodicNoise(x, y, size, baseCells << o, seed + o);
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}

// t is clamped first, so a weight above 1 simply gives b. fromRgbF gets no alpha here, so the
// result is opaque whatever the alpha of a and b.
QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Fills every pixel with 4-octave noise blended between low and high. Format_RGB32 has no alpha
// channel.
QImage noiseTile(int size, const QColor& low, const QColor& high, int cells, int seed) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixelColor(x, y, mix(low, high, fractalNoise(x, y, size, cells, 4, seed)));
    return image;
}

// Draws `draw` at a place and again one tile over in every direction.
template <typename Draw>
void wrapped(QPainter& p, int size, QPointF at, Draw draw) {
    // Nine draws: the place itself and its eight neighbours one tile away. A shape crossing one
    // edge therefore reappears across the opposite edge. This covers only shapes reaching at most
    // one tile past the edge.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) draw(p, at + QPointF(dx * size, dy * size));
}

// Five petals at 72-degree steps, starting from turn radians. Each petal is a circle of radius
// 0.62 r centred 0.85 r from c, shaded by a gradient centred slightly farther out at r. A
// translucent yellow centre of radius 0.28 r goes on top.
void blossom(QPainter& p, QPointF c, double r, QColor petal, double turn) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const double a = turn + i * 2 * M_PI / 5;
        QRadialGradient g(c + QPointF(std::cos(a) * r, std::sin(a) * r), r * 0.8);
        g.setColorAt(0, petal.lighter(112));
        g.setColorAt(1, petal);
        p.setBrush(g);
        p.drawEllipse(c + QPointF(std::cos(a) * r * 0.85, std::sin(a) * r * 0.85), r * 0.62, r * 0.62);
    }
    p.setBrush(QColor(230, 170, 60, 200));
    p.drawEllipse(c, r * 0.28, r * 0.28);
}

QImage pictureA() {
    const int size = 128;
    QImage image = noiseTile(size, QColor(246, 242, 228), QColor(252, 250, 240), 4, 11);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A thin branch and blossoms in pale pink and white.
    p.setPen(QPen(QColor(176, 150, 130, 110), 1.6, Qt::SolidLine, Qt::RoundCap));
    const struct {
        double x, y, r, turn;
        int tint;
    } flowers[] = {{20, 24, 6, 0.2, 0},    {74, 14, 4.5, 1.1, 1}, {104, 58, 6.5, 0.7, 0}, {44, 72, 5, 2.0, 1},
                   {90, 104, 5.5, 0.4, 0}, {16, 108, 4, 1.6, 1},  {60, 44, 3, 0.9, 0}};
    // The branch is built in tile coordinates and shifted by o, so each of the nine calls draws a
    // complete copy. The pen set above applies to every copy because the lambda only draws.
    wrapped(p, size, QPointF(0, 0), [&](QPainter& q, QPointF o) {
        QPainterPath branch;
        branch.moveTo(o + QPointF(8, 40));
        branch.cubicTo(o + QPointF(30, 30), o + QPointF(40, 60), o + QPointF(44, 72));
        branch.moveTo(o + QPointF(70, 120));
        branch.cubicTo(o + QPointF(80, 100), o + QPointF(96, 110), o + QPointF(104, 58));
        q.drawPath(branch);
    });
    // tint 1 picks the whiter petal colour and 0 the pink one. Blossoms are painted after the
    // branches, so they sit on top.
    for (const auto& f : flowers) {
        const QColor petal = f.tint ? QColor(250, 232, 236, 220) : QColor(244, 196, 206, 210);
        wrapped(p, size, QPointF(f.x, f.y),
                [&](QPainter& q, QPointF c) { blossom(q, c, f.r, petal, f.turn); });
    }
    return image;
}

QImage pictureB() {
    const int size = 128;
    QImage image(size, size, QImage::Format_RGB32);
    // The weave is a product of two sines with a 4-pixel period, which 128 divides exactly, so it
    // lines up across the tile edge. It ranges over 0.25..0.75. The blend weight 0.65·mottle +
    // 0.35·weave therefore stays between about 0.09 and 0.91.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Linen: a fine weave of horizontal and vertical threads over soft mottling.
            const double weave =
                0.5 + 0.25 * std::sin(x * 2 * M_PI / 4.0) * std::sin(y * 2 * M_PI / 4.0 + 1.0);
            const double mottle = fractalNoise(x, y, size, 4, 3, 23);
            image.setPixelColor(
                x, y, mix(QColor(104, 142, 110), QColor(136, 172, 136), 0.65 * mottle + 0.35 * weave));
        }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const struct {
        double x, y, turn;
    } sprigs[] = {{30, 30, 0.3}, {94, 92, 1.2}, {96, 26, 2.0}, {28, 96, 0.8}};
    // Reuses blossom at radius 4 and alpha 90, so the sprigs stay faint on the linen.
    for (const auto& s : sprigs)
        wrapped(p, size, QPointF(s.x, s.y),
                [&](QPainter& q, QPointF c) { blossom(q, c, 4, QColor(190, 214, 180, 90), s.turn); });
    return image;
}

// The grain runs vertically. Phase grows with x only, giving rings bands across the tile, and
// low-frequency noise bends those bands. Because rings is a whole number, x = size gives the same
// phase as x = 0, so the grain meets across the edge.
QImage woodTile(int size, QColor light, QColor dark, int rings, int seed, bool planks) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double warp =
                fractalNoise(x, y, size, 2, 3, seed) * 1.6 + periodicNoise(x, y, size, 8, seed + 9) * 0.2;
            // warp lies in 0..1.8, since fractalNoise·1.6 plus periodicNoise·0.2 can reach at most
            // that. The + 10 keeps the fmod argument positive, so the phase stays in 0..1.
            const double phase = std::fmod((double(x) / size) * rings + warp + 10, 1.0);
            // sin(phase·π) peaks mid-band, and the fourth power narrows that peak. Most of each
            // band stays near light, with a thin darker line.
            double grain = std::pow(std::sin(phase * M_PI), 4.0);
            // Fibres: fine across the grain, long along it.
            const double fibre = periodicNoise2(x, y, size, size / 2, 3, seed + 3) * 0.22 +
                                 periodicNoise2(x, y, size, size / 4, 2, seed + 5) * 0.12;
            // The first fibre term has size/2 cells across but 3 down, so it changes fast along x
            // and slowly along y, giving long vertical streaks. The second is coarser and fainter.
            // grain·0.7 reaches 0.7 and fibre at most 0.34, so t can reach 1.04, and mix clamps
            // it.
            QColor c = mix(light, dark, grain * 0.7 + fibre);
            // Two planks per tile: columns 0 and size/2 are darkened and the column after each is
            // lightened. With size 192 that is columns 0 and 96 darker, 1 and 97 lighter, so the
            // tile edge falls on a seam.
            if (planks && (x % (size / 2)) == 0) c = c.darker(135);  // the seams between planks
            if (planks && (x % (size / 2)) == 1) c = c.lighter(108);
            image.setPixelColor(x, y, c);
        }
    return image;
}

QImage pictureE() {
    const int size = 96;
    QImage image = noiseTile(size, QColor(226, 230, 236), QColor(236, 240, 244), 3, 41);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Interlocking rings on a square lattice, with small dots where they cross.
    const QColor ring(150, 170, 196, 150);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            // Ring centres lie on a half-tile lattice: (0,0), (48,0), (0,48) and (48,48) for size
            // 96. The radius of 0.72 × 48 = 34.56 exceeds half the 48 spacing, so neighbouring
            // rings overlap.
            const QPointF c(i * size / 2.0, j * size / 2.0);
            wrapped(p, size, c, [&](QPainter& q, QPointF at) {
                q.setPen(QPen(ring, 1.4));
                q.setBrush(Qt::NoBrush);
                q.drawEllipse(at, size / 2.0 * 0.72, size / 2.0 * 0.72);
            });
            // Each dot is a quarter tile, (24, 24), from its ring centre, which puts it in the
            // middle of a lattice square.
            wrapped(p, size, c + QPointF(size / 4.0, size / 4.0), [&](QPainter& q, QPointF at) {
                q.setPen(Qt::NoPen);
                q.setBrush(QColor(232, 120, 90, 170));
                q.drawEllipse(at, 2.2, 2.2);
            });
        }
    return image;
}

QImage pictureF() {
    const int size = 64;
    QImage image = noiseTile(size, QColor(18, 80, 88), QColor(28, 100, 106), 2, 57);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 170, 170, 60), 1.0));
    // Each pair draws one line down to the right and one down to the left across the full height,
    // shifted one tile sideways. With k from −1 to 2 the start points fall every half tile, so a
    // line leaving one edge is met by another entering the opposite edge.
    for (int k = -1; k <= 2; ++k) {
        p.drawLine(QPointF(k * size / 2.0, 0), QPointF(k * size / 2.0 + size, size));
        p.drawLine(QPointF(k * size / 2.0 + size, 0), QPointF(k * size / 2.0, size));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 200, 196, 70));
    // The dots are drawn through wrapped, so those lying on the tile border also appear on the
    // opposite border.
    for (const QPointF c :
         {QPointF(size / 2.0, 0), QPointF(0, size / 2.0), QPointF(size / 2.0, size / 2.0 * 2)})
        wrapped(p, size, c, [&](QPainter& q, QPointF at) { q.drawEllipse(at, 1.6, 1.6); });
    return image;
}

}  // namespace

// Every picture goes through jpegBytes with the same argument, 88. Tile sizes are set inside each
// painter: 128 for A and B, 96 for E and 64 for F.
void writeSchemePictures(AssetOutput& out) {
    out.builtinFile("scheme/A.jpg", jpegBytes(pictureA(), 88));
    out.builtinFile("scheme/B.jpg", jpegBytes(pictureB(), 88));
    // C uses 8 grain bands on a 160 tile with no seams. D uses 10 darker bands on a 192 tile, with
    // plank seams.
    out.builtinFile("scheme/C.jpg",
                    jpegBytes(woodTile(160, QColor(236, 206, 156), QColor(200, 152, 98), 8, 71, false), 88));
    out.builtinFile("scheme/D.jpg",
                    jpegBytes(woodTile(192, QColor(172, 108, 60), QColor(112, 62, 32), 10, 83, true), 88));
    out.builtinFile("scheme/E.jpg", jpegBytes(pictureE(), 88));
    out.builtinFile("scheme/F.jpg", jpegBytes(pictureF(), 88));
}

}  // namespace assets
