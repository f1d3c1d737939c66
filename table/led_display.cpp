// Seven-segment digits drawn by hand, and the writing of numbers onto the four pairs.
#include "table/led_display.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <array>

#include "state/game_types.h"
#include "table/main_window.h"
#include "table/picture_button.h"

namespace table {

namespace {

// Segments a..g of each digit, as bits 0..6.
constexpr std::array<unsigned, 10> kSegments = {
    0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F,
};

// The names of the two units of a pair, for who 1..4.
struct PairNames {
    // Object names of the two LedDigit children of one pair.
    const char16_t* tens;
    const char16_t* units;
};
// The index is who − 1: 1 east, 2 north, 3 west, 4 the plain 牌数 pair.
constexpr std::array<PairNames, 4> kPairs = {{
    {u"东家牌数1", u"东家牌数2"},
    {u"北家牌数1", u"北家牌数2"},
    {u"西家牌数1", u"西家牌数2"},
    {u"牌数1", u"牌数2"},
}};

LedDigit* digitUnit(MainWindow& window, const char16_t* name) {
    // findChild searches the window's children by object name and gives null when none matches, so
    // every caller checks the pointer.
    return window.findChild<LedDigit*>(QString::fromUtf16(name));
}

void setPair(MainWindow& window, int who, int tens, int units) {
    // who must be 1..4. Callers check it before indexing.
    const PairNames& names = kPairs[static_cast<std::size_t>(who - 1)];
    if (LedDigit* digit = digitUnit(window, names.tens)) {
        digit->setDigit(tens);
    }
    if (LedDigit* digit = digitUnit(window, names.units)) {
        digit->setDigit(units);
    }
}

}  // namespace

// paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
LedDigit::LedDigit(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void LedDigit::setDigit(int digit) {
    // Out-of-range digits and repeats are ignored, so no needless repaint is scheduled.
    if (digit < 0 || digit > 9 || digit == digit_) {
        return;
    }
    digit_ = digit;
    update();
}

void LedDigit::setLitColour(const QColor& colour) {
    // Unlike setDigit, this always repaints, even for the same colour.
    lit_ = colour;
    update();
}

void LedDigit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(16, 16, 16));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // Segment geometry in a 16 x 24 box, scaled to the actual size.
    painter.scale(width() / 16.0, height() / 24.0);
    // t is the segment thickness and h half of it. Each segment is a hexagon with pointed ends.
    // The middle bar at y 12 runs from x 4.1 (3 + 1.1) to 11.9 (13 − 1.1).
    const qreal left = 3, right = 13, top = 2.5, middle = 12, bottom = 21.5, t = 2.2;
    const qreal h = t / 2;
    auto horizontal = [&](qreal y) {
        return QPolygonF({QPointF(left + h, y), QPointF(left + t, y - h), QPointF(right - t, y - h),
                          QPointF(right - h, y), QPointF(right - t, y + h), QPointF(left + t, y + h)});
    };
    auto vertical = [&](qreal x, qreal y0, qreal y1) {
        return QPolygonF({QPointF(x, y0 + h), QPointF(x + h, y0 + t), QPointF(x + h, y1 - t),
                          QPointF(x, y1 - h), QPointF(x - h, y1 - t), QPointF(x - h, y0 + t)});
    };
    const std::array<QPolygonF, 7> segments = {
        horizontal(top),                  // a
        vertical(right, top, middle),     // b
        vertical(right, middle, bottom),  // c
        horizontal(bottom),               // d
        vertical(left, middle, bottom),   // e
        vertical(left, top, middle),      // f
        horizontal(middle),               // g
    };
    // Unlit segments glow faintly, as on a real display.
    const QColor unlit = QColor(lit_.red() / 8 + 24, lit_.green() / 8 + 24, lit_.blue() / 8 + 24);
    const unsigned bits = kSegments[static_cast<std::size_t>(digit_)];
    for (std::size_t s = 0; s < segments.size(); ++s) {
        // Bit s of the digit's mask lights the segment at index s, in the a..g order of the array.
        painter.setBrush((bits >> s) & 1U ? lit_ : unlit);
        painter.drawPolygon(segments[s]);
    }
}

void showLedNumber(int who, int n) {
    MainWindow* window = MainWindow::instance();
    if (window == nullptr) {
        return;
    }
    // allLedPairs sets every pair to 00 and ignores n.
    if (who == allLedPairs) {
        for (int pair = 1; pair <= 4; ++pair) {
            setPair(*window, pair, 0, 0);
        }
        return;
    }
    if (who < 1 || who > 4) {
        return;
    }
    // The pairs hold two digits; counts never leave 0..99.
    n = std::clamp(n, 0, 99);
    setPair(*window, who, n / 10, n % 10);
}

int ledNumber(int who) {
    MainWindow* window = MainWindow::instance();
    if (window == nullptr || who < 1 || who > 4) {
        // −1 marks "no reading": there is no window, who is out of range, or a unit is missing.
        return -1;
    }
    const PairNames& names = kPairs[static_cast<std::size_t>(who - 1)];
    LedDigit* tens = digitUnit(*window, names.tens);
    LedDigit* units = digitUnit(*window, names.units);
    if (tens == nullptr || units == nullptr) {
        return -1;
    }
    return tens->digit() * 10 + units->digit();
}

void placeBankerIcon(int seat) {
    MainWindow* window = MainWindow::instance();
    if (window == nullptr) {
        return;
    }
    PictureButton* icon = window->bankerIcon();
    // The icon is made visible before the seat is checked, so an out-of-range seat shows it where
    // it already stood.
    icon->setVisible(true);
    if (seat < lanvorn::seat::east || seat > lanvorn::seat::west) {
        return;
    }
    // seat − east picks the seat's pair. Its tens unit anchors the icon.
    LedDigit* first = digitUnit(*window, kPairs[static_cast<std::size_t>(seat - lanvorn::seat::east)].tens);
    if (first == nullptr) {
        return;
    }
    // The icon sits 3 pixels left of the tens unit, top-aligned with it.
    icon->move(first->x() - icon->width() - 3, first->y());
}

}  // namespace table
