// The table's LED counters: one seven-segment digit per unit (16 x 24), in pairs of tens and
// units digit for east, north, west and the deck. showLedNumber writes a number on a pair.
#pragma once

#include <QColor>
#include <QWidget>

namespace table {

class LedDigit : public QWidget {
    Q_OBJECT
  public:
    explicit LedDigit(QWidget* parent = nullptr);

    // 0..9; other values are ignored.
    void setDigit(int digit);
    int digit() const { return digit_; }

    void setLitColour(const QColor& colour);
    QColor litColour() const { return lit_; }

    QSize sizeHint() const override { return QSize(16, 24); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int digit_ = 0;
    QColor lit_{255, 40, 30};
};

// Which pair showLedNumber writes.
enum LedPair : int { allLedPairs = 0, eastLedPair = 1, northLedPair = 2, westLedPair = 3, deckLedPair = 4 };

// Writes n (0..99) on one pair: the unit ending in 1 shows the tens, the one ending in 2 the
// units. who 0 sets all eight digits to 0; any other who writes nothing. Does nothing without
// a main window.
void showLedNumber(int who, int n);

// The number a pair shows (tens * 10 + units), -1 without a main window or for another who.
int ledNumber(int who);

// Shows the banker's icon 庄家图标 and, for seat 1..3, puts it just left of the first digit of
// that seat's pair (3 pixels apart, same top).
void placeBankerIcon(int seat);

}  // namespace table
