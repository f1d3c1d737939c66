// The deal: who receives which card from which banker, where the cards lie after the deal at
// once, the deck's counter, and the animated deal tick by tick with its slides.
#include "table/dealing.h"

#include <QTimer>
#include <ostream>

#include "deal_fixture.h"
#include "table/led_display.h"
#include "table/main_window_handlers.h"
#include "table/shuffle.h"
#include "table/start_of_play.h"
#include "table/table_reset.h"

namespace {

using deal_test::DealTest;
using lanvorn::CardUnitRef;
using lanvorn::globals;
using lanvorn::Seat;
namespace seat = lanvorn::seat;
using platform::RandomGuard;
using platform::ScriptedRandom;

class DealingTest : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        table::shuffleDeck(false);
        // No card of kinds 19 and 20: arranging then moves nothing, and the cards stay where
        // the deal put them.
        for (std::size_t i = 0; i < 84; ++i)
            globals().deckKinds()[i] = static_cast<lanvorn::CardKind>(i % 19);
        dealtOrder = globals().deckUnits();
        table::playOpening() = {[] { return true; }, [] {}};
    }
    void TearDown() override {
        table::playOpening() = {};
        DealTest::TearDown();
    }
    QTimer* timer(const char* name) const { return window->timer(QString::fromUtf8(name)); }

    RandomGuard<ScriptedRandom> random{std::vector<int>(840, 1)};
    std::vector<CardUnitRef> dealtOrder;  // deck element 1 first
};

class DealFromBanker : public DealingTest, public ::testing::WithParamInterface<Seat> {};

TEST_P(DealFromBanker, EachSeatTakesEveryThirdCardFromTheBankerOn) {
    const Seat banker = GetParam();
    globals().bankerSeat = banker;
    table::dealAllCards();

    EXPECT_EQ(globals().bankerSeat, banker);
    EXPECT_TRUE(globals().deckUnits().empty());
    for (Seat s : {seat::east, seat::north, seat::west}) {
        const auto& units = globals().pile(lanvorn::GlobalState::handPileOf(s)).units;
        ASSERT_EQ(units.size(), 28u) << s;
        const int first = (s - banker + 3) % 3;  // 0 for the banker, who takes card 1
        for (std::size_t n = 0; n < 28; ++n)
            EXPECT_EQ(units[n], dealtOrder[static_cast<std::size_t>(first) + 3 * n])
                << "seat " << s << " card " << n;
    }
    // The 28th cards.
    EXPECT_EQ(card(lanvorn::eastHand, 28)->geometry(), QRect(655, 351, 55, 180));
    EXPECT_EQ(card(lanvorn::northHand, 28)->geometry(), QRect(381, 5, 180, 54));
    EXPECT_EQ(card(lanvorn::westHand, 28)->geometry(), QRect(5, 236, 55, 180));
    EXPECT_EQ(card(lanvorn::eastHand, 1)->geometry().topLeft(), QPoint(655, 0));
    EXPECT_EQ(card(lanvorn::northHand, 1)->geometry().topLeft(), QPoint(165, 5));
    EXPECT_EQ(card(lanvorn::westHand, 1)->geometry().topLeft(), QPoint(5, 20));
    // The deck's counter showed 84 down to 1, one number per card, before the start of play hid it.
    EXPECT_EQ(table::ledNumber(table::deckLedPair), 1);
    EXPECT_EQ(globals().dealFinished, 1);
}

INSTANTIATE_TEST_SUITE_P(Bankers, DealFromBanker, ::testing::Values(seat::east, seat::north, seat::west));

TEST_F(DealingTest, DealtCardsShowFacesToEastAndBacksToTheComputerSeats) {
    globals().bankerSeat = seat::east;
    table::dealAllCards();
    // Sorted high to low; picture kind + 1, 0-based index kind in the fixture's colours.
    const auto& east = globals().pile(lanvorn::eastHand);
    for (std::size_t n = 1; n <= 28; ++n)
        EXPECT_EQ(card(lanvorn::eastHand, n)->picture().toImage().pixelColor(0, 0).red(), east.kinds[n - 1]);
    EXPECT_EQ(card(lanvorn::northHand, 5)->picture().toImage().pixelColor(0, 0), QColor(22, 20, 100));
    EXPECT_EQ(card(lanvorn::westHand, 5)->picture().toImage().pixelColor(0, 0), QColor(22, 10, 200));
}

TEST_F(DealingTest, TheAnimatedDealCountsDownTickByTickAndSlidesEachCardHome) {
    auto& g = globals();
    g.animatedDealing = 1;
    g.bankerSeat = seat::north;
    std::vector<int> counter;

    // The first tick: north's card (deck element 1, left 497) starts its slide.
    table::dealTimerTick();
    counter.push_back(table::ledNumber(table::deckLedPair));
    table::CardControl* north = card(lanvorn::northHand, 1);
    EXPECT_EQ(north->geometry(), QRect(497, 148, 55, 180));
    EXPECT_EQ(table::timerInterval(timer("发北家")), 4);
    EXPECT_EQ(g.dealFinished, 0);
    std::vector<QRect> slide;
    for (int tick = 0; tick < 4; ++tick) {
        table::slideCardToNorth();
        slide.push_back(north->geometry());
    }
    EXPECT_EQ(slide, (std::vector<QRect>{QRect(165, 98, 180, 54), QRect(165, 48, 180, 54),
                                         QRect(165, 5, 180, 54), QRect(165, 5, 180, 54)}));
    EXPECT_EQ(table::timerInterval(timer("发北家")), 0);
    table::slideCardToNorth();  // a late tick
    EXPECT_EQ(north->geometry(), QRect(165, 5, 180, 54));

    // West's card (element 2, left 493) moves on five ticks; its timer stops on the sixth.
    table::dealTimerTick();
    counter.push_back(table::ledNumber(table::deckLedPair));
    table::CardControl* west = card(lanvorn::westHand, 1);
    std::vector<int> lefts;
    while (table::timerInterval(timer("发西家")) != 0) {
        table::slideCardToWest();
        lefts.push_back(west->x());
    }
    EXPECT_EQ(lefts, (std::vector<int>{373, 253, 133, 13, 5, 5}));
    EXPECT_EQ(west->y(), 20);

    // East's card (element 3, left 489): to 609 with its top, then 655.
    table::dealTimerTick();
    counter.push_back(table::ledNumber(table::deckLedPair));
    table::CardControl* east = card(lanvorn::eastHand, 1);
    table::slideCardToEast();
    EXPECT_EQ(east->pos(), QPoint(609, 20));
    table::slideCardToEast();
    EXPECT_EQ(east->pos(), QPoint(655, 20));
    table::slideCardToEast();
    EXPECT_EQ(table::timerInterval(timer("发东家")), 0);

    // The rest without waiting for the slides: each seat's next card puts the last one home.
    for (int n = 4; n <= 84; ++n) {
        table::dealTimerTick();
        counter.push_back(table::ledNumber(table::deckLedPair));
    }
    EXPECT_EQ(g.dealFinished, 0);
    table::setTimerInterval(timer("发牌"), 180);
    table::dealTimerTick();  // the closing tick
    counter.push_back(table::ledNumber(table::deckLedPair));
    std::vector<int> expected;
    for (int m = 84; m >= 0; --m) expected.push_back(m);
    EXPECT_EQ(counter, expected);
    EXPECT_EQ(table::timerInterval(timer("发牌")), 0);
    EXPECT_EQ(g.dealFinished, 1);
    for (const char* slide : {"发东家", "发北家", "发西家"}) EXPECT_EQ(table::timerInterval(timer(slide)), 0);
    // Every card lies where the animated deal puts it.
    for (std::size_t n = 1; n <= 28; ++n) {
        const int i = static_cast<int>(n) - 1;
        EXPECT_EQ(card(lanvorn::eastHand, n)->pos(), QPoint(655, 20 + 10 * i)) << n;
        EXPECT_EQ(card(lanvorn::northHand, n)->geometry(), QRect(165 + 8 * i, 5, 180, 54)) << n;
        EXPECT_EQ(card(lanvorn::westHand, n)->pos(), QPoint(5, 20 + 8 * i)) << n;
    }
}

TEST_F(DealingTest, ASlideTickAfterTheTableWasResetDoesNothing) {
    globals().animatedDealing = 1;
    globals().bankerSeat = seat::north;
    table::dealTimerTick();
    table::slideCardToNorth();
    table::clearTable();
    table::slideCardToNorth();
    table::slideCardToEast();
    table::slideCardToWest();
    EXPECT_EQ(table::timerInterval(timer("发北家")), 0);
    drainDeletes();
    EXPECT_EQ(liveCards(), 0);
}

TEST_F(DealingTest, StoppingTheDealStopsAllFourTimers) {
    for (const char* name : {"发牌", "发东家", "发北家", "发西家"}) table::setTimerInterval(timer(name), 50);
    EXPECT_TRUE(table::dealTimerRunning());
    table::stopDealTimers();
    EXPECT_FALSE(table::dealTimerRunning());
    for (const char* name : {"发牌", "发东家", "发北家", "发西家"})
        EXPECT_EQ(table::timerInterval(timer(name)), 0);
}

// A coarse timer may fire 5% early: 85 ticks of 180 ms would end the deal 0.8 s too soon.
TEST_F(DealingTest, TheDealTickAndTheSlidesKeepTheirIntervalsExactly) {
    for (const char* name : {"发牌", "发东家", "发北家", "发西家"})
        EXPECT_EQ(timer(name)->timerType(), Qt::PreciseTimer) << name;
}

}  // namespace
