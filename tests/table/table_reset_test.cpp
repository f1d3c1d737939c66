// The table reset: what it destroys (each card control once), what it empties and zeroes, and
// the hand number that lets a flow see that another hand has started.
#include "table/table_reset.h"

#include <QTest>
#include <QTimer>

#include "deal_fixture.h"

namespace {

using deal_test::DealTest;
using lanvorn::globals;
using table::CardControl;

// Kinds count up from 0 and wrap back to 0 at kKindCount, so any count gives valid kinds, with
// repeats once count passes kKindCount.
std::vector<lanvorn::CardKind> kindsOf(int count) {
    std::vector<lanvorn::CardKind> kinds;
    for (int i = 0; i < count; ++i) kinds.push_back(static_cast<lanvorn::CardKind>(i % lanvorn::kKindCount));
    return kinds;
}

// Covers every pile from eastHand through deck; the trace tags each failure with the pile's
// number, and a pile passes only with no units, no kinds and a zero flag.
void expectEmptyTable() {
    for (int pile = lanvorn::eastHand; pile <= lanvorn::deck; ++pile) {
        SCOPED_TRACE(pile);
        EXPECT_TRUE(globals().pile(pile).units.empty());
        EXPECT_TRUE(globals().pile(pile).kinds.empty());
        EXPECT_EQ(globals().pileFlags[static_cast<std::size_t>(pile)], 0);
    }
}

// With nothing laid, clearTable destroys 0 controls but still bumps handNumber by one, so a
// HandWatch taken before the reset reports replaced while one made afterwards does not.
TEST_F(DealTest, ResetBeforeTheFirstGameDestroysNothingAndStartsAHand) {
    const auto before = globals().handNumber;
    const table::HandWatch hand;
    EXPECT_FALSE(hand.replaced());
    EXPECT_EQ(table::clearTable(), 0);
    expectEmptyTable();
    EXPECT_EQ(globals().handNumber, before + 1);
    EXPECT_TRUE(hand.replaced());
    EXPECT_FALSE(table::HandWatch().replaced());
}

// Each value is set nonzero first, so a field the reset leaves alone shows up as a failure.
TEST_F(DealTest, ResetZeroesTheComputerPlayAndDealValues) {
    auto& g = globals();
    g.chosenKinds.fill(7);
    g.chosenCounts.fill(2);
    g.eastDealtCount = 28;
    g.northDealtCount = 27;
    g.westDealtCount = 26;
    g.rated10SingleCards = 1;
    g.rated10Cards = 2;
    g.rated9UpCards = 3;
    g.rated8UpCards = 4;
    g.lastHandFan = 5;
    g.lastHandPoints = 60;
    g.hasWinningPlan = 1;
    table::clearTable();
    EXPECT_EQ(g.chosenKinds, (lanvorn::Array1<std::int16_t, 3>{}));
    EXPECT_EQ(g.chosenCounts, (lanvorn::Array1<std::int16_t, 3>{}));
    EXPECT_EQ(g.eastDealtCount + g.northDealtCount + g.westDealtCount, 0);
    EXPECT_EQ(g.rated10SingleCards + g.rated10Cards + g.rated9UpCards + g.rated8UpCards, 0);
    EXPECT_EQ(g.lastHandFan, 0);
    EXPECT_EQ(g.lastHandPoints, 0);
    EXPECT_EQ(g.hasWinningPlan, 0);
}

TEST_F(DealTest, ResetDuringAnAnimatedDealDestroysDealtAndUndealtCardsAndStopsTheSlides) {
    // Ten cards dealt so far (east 4, north 3, west 3), 74 still in the deck, a card sliding.
    auto refs = lay(lanvorn::eastHand, kindsOf(4));
    for (int pile : {lanvorn::northHand, lanvorn::westHand, lanvorn::deck}) {
        const auto more = lay(pile, kindsOf(pile == lanvorn::deck ? 74 : 3));
        refs.insert(refs.end(), more.begin(), more.end());
    }
    // Only east's dealt count is set here, which is enough to check that the reset zeroes it.
    globals().eastDealtCount = 4;
    for (const char* slide : {"发东家", "发北家", "发西家"})
        table::setTimerInterval(window->timer(QString::fromUtf8(slide)), 4);
    const auto cards = watch(refs);

    // 84 = 4 + 3 + 3 dealt plus 74 undealt: cards on both sides of the deal are destroyed, each
    // counted once.
    EXPECT_EQ(table::clearTable(), 84);
    expectEmptyTable();
    for (const char* slide : {"发东家", "发北家", "发西家"})
        EXPECT_EQ(table::timerInterval(window->timer(QString::fromUtf8(slide))), 0) << slide;
    // The reset hides controls at once; they are freed later as deferred deletes, so before the
    // drain each one is either already gone or hidden.
    for (const auto& c : cards.cards) EXPECT_TRUE(c.isNull() || c->isHidden());
    drainDeletes();
    EXPECT_TRUE(cards.allGone());
    EXPECT_EQ(liveCards(), 0);
}

// The human's selection stands in pile 7 and in east's hand at once; the hint flags pile 7.
class SelectionReset : public DealTest, public ::testing::WithParamInterface<int> {};

TEST_P(SelectionReset, DestroysEachSelectedCardOnceAndEmptiesPile7) {
    const auto east = lay(lanvorn::eastHand, kindsOf(25));
    lay(lanvorn::eastWon, {19, 20, 19});
    for (std::size_t i : {2u, 5u, 6u}) {
        globals().eastTableUnits().push_back(east[i]);
        globals().eastTableKinds().push_back(globals().eastHandKinds()[i]);
        table::toCardControl(east[i])->setChecked(true);
    }
    // The hint's flag on pile 7 is 0 or 1, and either way the outcome must be the same.
    globals().pileFlags[lanvorn::eastTable] = GetParam();
    const auto cards = watch(east);

    // 28 = 25 in east's hand plus 3 won; the three selected cards stand in pile 7 and in east's
    // hand yet are counted only once.
    EXPECT_EQ(table::clearTable(), 28);
    expectEmptyTable();
    drainDeletes();
    EXPECT_TRUE(cards.allGone());
    EXPECT_EQ(liveCards(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pile7Flag, SelectionReset, ::testing::Values(0, 1));

TEST_F(DealTest, ResetInsideACardsClickLeavesThatCardUntilTheClickHasReturned) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const auto refs = lay(lanvorn::eastHand, kindsOf(28));
    CardControl* clicked = table::toCardControl(refs[27]);
    clicked->move(400, 200);
    clicked->raise();
    int destroyed = -1;
    bool stillThere = false;
    const QPointer<CardControl> watched(clicked);
    auto connection =
        QObject::connect(window->cardTemplate(), &CardControl::cardClicked, [&](CardControl* c) {
            // The reset runs from inside the clicked card's own click signal, so that card must
            // outlive the call.
            destroyed = table::clearTable();
            // The card whose click runs is hidden, not yet freed.
            stillThere = !watched.isNull() && c == watched.data() && c->isHidden();
        });
    QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QObject::disconnect(connection);
    // The clicked card is still counted among the 28 destroyed, even though it is only hidden
    // until the click returns.
    EXPECT_EQ(destroyed, 28);
    EXPECT_TRUE(stillThere);
    drainDeletes();
    // Once the click has returned and deferred deletes have run, the clicked card is freed too.
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(liveCards(), 0);
}

}  // namespace
