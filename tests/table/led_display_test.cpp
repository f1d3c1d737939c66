// The LED pairs of the table and the banker's icon beside them.
#include "table/led_display.h"

#include <gtest/gtest.h>

#include <ostream>

#include "table/main_window.h"
#include "table/picture_button.h"

namespace {

using table::MainWindow;

// One row: the seat (1 east, 2 north, 3 west, 4 the deck), the number to show, the name of the
// tens digit, and the expected digits. The units digit's name is the tens digit's name with its
// final '1' replaced by '2'.
struct LedCase {
    const char* what;
    int who;
    int n;
    const char* tensUnit;
    int tens;
    int units;
    friend void PrintTo(const LedCase& c, std::ostream* os) { *os << c.what; }
};

// Each case builds its own MainWindow. showLedNumber and ledNumber find it without being given it.
class LedPairs : public ::testing::TestWithParam<LedCase> {
  protected:
    MainWindow window;
};

TEST_P(LedPairs, ShowTheNumberAsTensAndUnits) {
    const LedCase& c = GetParam();
    table::showLedNumber(c.who, c.n);
    const QString tensName = QString::fromUtf8(c.tensUnit);
    QString unitsName = tensName;
    // Turns the tens digit's name into the units digit's name, e.g. "牌数1" becomes "牌数2".
    unitsName.back() = QLatin1Char('2');
    auto* tens = window.unit<table::LedDigit>(tensName);
    auto* units = window.unit<table::LedDigit>(unitsName);
    ASSERT_NE(tens, nullptr);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(tens->digit(), c.tens);
    EXPECT_EQ(units->digit(), c.units);
    // ledNumber reads the pair back as tens * 10 + units, e.g. 2 and 8 give 28.
    EXPECT_EQ(table::ledNumber(c.who), c.tens * 10 + c.units);
}

const LedCase kLeds[] = {
    {"east 7", 1, 7, "东家牌数1", 0, 7},   {"north 16", 2, 16, "北家牌数1", 1, 6},
    {"west 28", 3, 28, "西家牌数1", 2, 8}, {"deck 84", 4, 84, "牌数1", 8, 4},
    {"deck 0", 4, 0, "牌数1", 0, 0},       {"east 99", 1, 99, "东家牌数1", 9, 9},
    {"east 10", 1, 10, "东家牌数1", 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, LedPairs, ::testing::ValuesIn(kLeds));

// Seat 0 sets all four pairs to 0, whatever number is passed (37 here). Seats 5 and -1 change
// nothing. The window holds exactly eight digits.
TEST(LedPairsAll, ZeroSetsAllEightDigitsAndOtherSeatsWriteNothing) {
    MainWindow window;
    for (int who = 1; who <= 4; ++who) {
        table::showLedNumber(who, 11 * who);
    }
    table::showLedNumber(5, 55);
    table::showLedNumber(-1, 55);
    EXPECT_EQ(table::ledNumber(1), 11);
    EXPECT_EQ(table::ledNumber(4), 44);
    table::showLedNumber(0, 37);
    for (int who = 1; who <= 4; ++who) {
        EXPECT_EQ(table::ledNumber(who), 0) << who;
    }
    EXPECT_EQ(window.findChildren<table::LedDigit*>().size(), 8);
}

TEST(LedPairsAll, DigitsDraw) {
    MainWindow window;
    table::showLedNumber(2, 38);
    auto* digit = window.unit<table::LedDigit>(QStringLiteral("北家牌数1"));
    // A digit paints at 16 by 24. setDigit ignores 12, so the 3 from 38 stays.
    EXPECT_EQ(digit->grab().size(), QSize(16, 24));
    digit->setDigit(12);  // not a digit: ignored
    EXPECT_EQ(digit->digit(), 3);
}

// With no MainWindow alive, both calls do nothing and ledNumber returns -1.
TEST(LedPairsAll, NothingHappensWithoutAWindow) {
    table::showLedNumber(1, 5);
    EXPECT_EQ(table::ledNumber(1), -1);
    table::placeBankerIcon(1);
}

struct BankerCase {
    const char* what;
    int seat;
    QPoint place;
    friend void PrintTo(const BankerCase& c, std::ostream* os) { *os << c.what; }
};

class BankerIcon : public ::testing::TestWithParam<BankerCase> {
  protected:
    MainWindow window;
};

// For seats 1 to 3 the 25 by 23 icon is shown and moved left of that seat's pair. Seat 7 only
// shows it, so it keeps the place the window gave it, (44, 428).
TEST_P(BankerIcon, StandsLeftOfTheSeatsPairAndShows) {
    const BankerCase& c = GetParam();
    table::placeBankerIcon(c.seat);
    EXPECT_FALSE(window.bankerIcon()->isHidden());
    EXPECT_EQ(window.bankerIcon()->pos(), c.place);
    EXPECT_EQ(window.bankerIcon()->size(), QSize(25, 23));
}

const BankerCase kBankers[] = {
    {"east", 1, {588, 432}},
    {"north", 2, {100, 16}},
    {"west", 3, {44, 432}},
    {"another seat only shows it", 7, {44, 428}},
};

INSTANTIATE_TEST_SUITE_P(Table, BankerIcon, ::testing::ValuesIn(kBankers));

}  // namespace
