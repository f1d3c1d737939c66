// Executing plays on the real window: places, faces, z-order, the pause per card, the panes,
// the hint's selection and the hand closing up at each seat's own threshold.
#include "table/play_execution.h"

#include <QImage>

#include "play_fixture.h"
#include "rules/card_model.h"
#include "table/picture_panel.h"

namespace {

using lanvorn::globals;
using play_test::Cards;
using play_test::PlayTest;
namespace seat = lanvorn::seat;
namespace kind = rules::kind;

// Picture i (0-based) of the test's card groups has red i, green 10 upright and 20 sideways.
struct Face {
    // Decoded by faceOf from pixel (0, 0): red is the picture index, and green 20 means sideways.
    int picture;
    bool sideways;
};
Face faceOf(const table::CardControl* card) {
    const QColor c = card->picture().toImage().pixelColor(0, 0);
    return {c.red(), c.green() == 20};
}

class ExecutePlay : public PlayTest {};

TEST_F(ExecutePlay, HumanPlaysHisSelectionDownOneColumn) {
    // A delay of 30 ms yields one pause per card moved. Pauses are cleared after dealing so that
    // only the play's pauses are compared.
    globals().cardMoveDelay = 30;
    dealHand(seat::east, {kind::tianpai, kind::dipai, kind::dipai, kind::dipai, kind::maomao});
    select(kind::dipai);
    select(kind::dipai);
    select(kind::dipai);
    pauses.clear();
    // For the human seat kind and count are 0; the play comes from the cards selected.
    table::executePlay(0, 0, seat::east);

    const auto& played = globals().pile(lanvorn::eastTable);
    ASSERT_EQ(played.size(), 3u);
    for (std::size_t i = 1; i <= 3; ++i) {
        const auto* c = card(lanvorn::eastTable, i);
        // East's played column stands at x 520, from y 140 in steps of 10.
        EXPECT_EQ(c->pos(), QPoint(520, 140 + 10 * static_cast<int>(i - 1)));
        EXPECT_EQ(faceOf(c).picture, kind::dipai);
        EXPECT_FALSE(faceOf(c).sideways);
    }
    EXPECT_EQ(pauses.delays(), (std::vector<int>{30, 30, 30}));
    EXPECT_EQ(globals().eastHandKinds(), (Cards{kind::tianpai, kind::maomao}));
    // Two cards are left, below east's threshold of 15, so the hand closes up to start at y 60 in
    // steps of 15, as in the east 14-card layout case.
    EXPECT_EQ(card(lanvorn::eastHand, 1)->y(), 60);  // closed up below 15 cards
    EXPECT_EQ(card(lanvorn::eastHand, 2)->y(), 75);
    EXPECT_EQ(pane(rules::pane::humanMessages).toStdString(), rules::describePlay(Cards(3, kind::dipai)));
    EXPECT_EQ(pane(rules::pane::cardsLeft), QStringLiteral("2"));
    EXPECT_TRUE(window->playButton()->isHidden());
    EXPECT_TRUE(window->passButton()->isHidden());
    EXPECT_TRUE(window->hintButton()->isHidden());
}

TEST_F(ExecutePlay, FamilyStandsHighestKindFirstWhateverTheClickOrder) {
    const std::vector<Cards> orders = {{kind::hepai, kind::yisi, kind::guaizi},
                                       {kind::guaizi, kind::hepai, kind::yisi},
                                       {kind::yisi, kind::guaizi, kind::hepai}};
    for (const Cards& order : orders) {
        // emptyPiles and, at the end of each round, drainDeletes clear the previous round's cards,
        // so each click order starts from the same table.
        emptyPiles();
        dealHand(seat::east, {kind::guaizi, kind::yisi, kind::hepai, kind::maomao});
        for (auto k : order) select(k);
        table::executePlay(0, 0, seat::east);
        EXPECT_EQ(faceOf(card(lanvorn::eastTable, 1)).picture, kind::guaizi);
        EXPECT_EQ(faceOf(card(lanvorn::eastTable, 2)).picture, kind::yisi);
        EXPECT_EQ(faceOf(card(lanvorn::eastTable, 3)).picture, kind::hepai);
        // The third card is at 140 + 2 * 10 = 160.
        EXPECT_EQ(card(lanvorn::eastTable, 3)->pos(), QPoint(520, 160));
        drainDeletes();
    }
}

TEST_F(ExecutePlay, ComputerSeatsPutEachKindAfterTheLastCard) {
    dealHand(seat::north, {kind::tianpai, kind::hongjiu, kind::hongjiu, kind::wanbian, kind::maomao});
    dealHand(seat::west, {kind::renpai, kind::renpai, kind::maomao});
    // Three separate plays: each new card goes after the last one already on north's table, giving
    // x 190, 200, 210 at y 120.
    table::executePlay(kind::tianpai, 1, seat::north);
    table::executePlay(kind::hongjiu, 2, seat::north);
    table::executePlay(kind::renpai, 2, seat::west);

    for (std::size_t i = 1; i <= 3; ++i) {
        const auto* c = card(lanvorn::northTable, i);
        EXPECT_EQ(c->pos(), QPoint(190 + 10 * static_cast<int>(i - 1), 120));
        // North's played cards lie sideways, 180 by 54.
        EXPECT_EQ(c->size(), QSize(180, 54));
        EXPECT_TRUE(faceOf(c).sideways);
    }
    EXPECT_EQ(globals().northTableKinds(), (Cards{kind::tianpai, kind::hongjiu, kind::hongjiu}));
    EXPECT_EQ(faceOf(card(lanvorn::northTable, 3)).picture, kind::hongjiu);
    EXPECT_EQ(card(lanvorn::westTable, 2)->pos(), QPoint(120, 150));
    EXPECT_FALSE(faceOf(card(lanvorn::westTable, 2)).sideways);
    EXPECT_EQ(globals().pileFlags[lanvorn::northTable], 1);
    // The last played card lies on top.
    const auto children = window->clientArea()->children();
    EXPECT_GT(children.indexOf(card(lanvorn::northTable, 3)), children.indexOf(card(lanvorn::northTable, 1)));
    // North is left with two cards, so its hand starts at x 180, the closed-up start from the
    // north 15-card layout case.
    EXPECT_EQ(card(lanvorn::northHand, 1)->x(), 180);
}

TEST_F(ExecutePlay, MoreThanTheHandHoldsPlaysWhatThereIs) {
    dealHand(seat::west, {kind::dipai, kind::maomao});
    // Three are asked for but the hand holds one dipai; only that one is played, and no empty unit
    // is added for the missing two.
    table::executePlay(kind::dipai, 3, seat::west);
    const auto& table = globals().pile(lanvorn::westTable);
    EXPECT_EQ(table.kinds, (Cards{kind::dipai}));
    ASSERT_EQ(table.units.size(), 1u);
    EXPECT_NE(table.units[0], nullptr);
    EXPECT_EQ(globals().westHandKinds(), (Cards{kind::maomao}));
}

TEST_F(ExecutePlay, CountZeroTouchesNothing) {
    dealHand(seat::north, {kind::dipai});
    // The hint seat is included; it writes its selection into east's table pile, hence the
    // eastTable check below.
    for (lanvorn::Seat s : {seat::north, seat::west, seat::hint}) table::executePlay(kind::dipai, 0, s);
    EXPECT_EQ(globals().pileFlags[lanvorn::northTable], 0);
    EXPECT_EQ(globals().pileFlags[lanvorn::eastTable], 0);
    EXPECT_EQ(globals().northHandKinds().size(), 1u);
}

TEST_F(ExecutePlay, HintTicksTheFirstCardsOfTheKindInHandOrder) {
    globals().cardMoveDelay = 30;
    dealHand(seat::east, {kind::dipai, kind::renpai, kind::renpai, kind::renpai, kind::maomao});
    window->playButton()->show();
    window->playButton()->setEnabled(false);
    // The first two renpai in hand order are hand cards 2 and 3. They are ticked and moved from x
    // 655 to 631, while the third renpai stays put. The play button is enabled even though it was
    // disabled, and there is one pause per ticked card.
    table::executePlay(kind::renpai, 2, seat::hint);

    const auto& sel = globals().pile(lanvorn::eastTable);
    ASSERT_EQ(sel.size(), 2u);
    EXPECT_EQ(sel.units[0], globals().eastHandUnits()[1]);
    EXPECT_EQ(sel.units[1], globals().eastHandUnits()[2]);
    EXPECT_TRUE(card(lanvorn::eastHand, 2)->isChecked());
    EXPECT_TRUE(card(lanvorn::eastHand, 3)->isChecked());
    EXPECT_FALSE(card(lanvorn::eastHand, 4)->isChecked());
    EXPECT_EQ(card(lanvorn::eastHand, 2)->x(), 655 - 24);
    EXPECT_EQ(card(lanvorn::eastHand, 4)->x(), 655);
    EXPECT_EQ(globals().eastHandKinds().size(), 5u);  // the cards stay in the hand
    EXPECT_TRUE(window->playButton()->isEnabled());
    EXPECT_EQ(pauses.delays(), (std::vector<int>{30, 30}));
}

// Seat, card count, the expected coordinate of the first card, and the step between cards.
struct LayoutCase {
    lanvorn::Seat seat;
    int cards;
    int first;  // the coordinate the layout writes, of the first card
    int step;
};

class HandLayout : public PlayTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(HandLayout, ClosesUpByTheSeatsOwnThreshold) {
    const LayoutCase c = GetParam();
    dealHand(c.seat, Cards(static_cast<std::size_t>(c.cards), kind::maomao));
    table::relayoutHand(c.seat);
    const int pile = lanvorn::GlobalState::handPileOf(c.seat);
    // The first, second and last cards suffice to fix start and step.
    for (int i : {1, 2, c.cards}) {
        const auto* cc = card(pile, static_cast<std::size_t>(i));
        // North's hand runs along x; east and west run along y.
        const int value = c.seat == seat::north ? cc->x() : cc->y();
        EXPECT_EQ(value, c.first + c.step * (i - 1)) << "card " << i;
    }
}

// Each pair straddles a seat's threshold. East gives 15 cards from 10 step 13 and 14 cards from 60
// step 15. North gives 16 from 165 and 15 from 180. West gives 13 from 20 and 12 from 80, both
// step 8. For example, east's 15th card sits at 10 + 13 * 14 = 192.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, HandLayout,
    ::testing::Values(LayoutCase{seat::east, 15, 10, 13}, LayoutCase{seat::east, 14, 60, 15},
                      LayoutCase{seat::north, 16, 165, 8}, LayoutCase{seat::north, 15, 180, 8},
                      LayoutCase{seat::west, 13, 20, 8}, LayoutCase{seat::west, 12, 80, 8}));

}  // namespace
