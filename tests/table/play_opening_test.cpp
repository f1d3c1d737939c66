// The end of the start of play on the real window: the give-up of a hand without a main card
// at each seat, and the first lead by each banker.
#include "table/play_opening.h"

#include <QImage>

#include "platform/test_seams.h"
#include "play_fixture.h"
#include "rules/card_model.h"

namespace {

using lanvorn::globals;
using platform::MessageAnswer;
using play_test::Cards;
using play_test::PlayTest;
namespace seat = lanvorn::seat;
namespace kind = rules::kind;

using play_test::kWithMain;
using play_test::kWithoutMain;

using PlayOpening = play_test::OpeningRulesTest;

struct GiveUpCase {
    const char* what;
    Cards east, north, west;
    MessageAnswer eastAnswer;
    const char* box;  // nullptr: no box for a computer seat
    bool goesOn;
    lanvorn::Seat shownSeat;  // whose hand is turned face up, 0 none
    friend void PrintTo(const GiveUpCase& c, std::ostream* os) { *os << c.what; }
};

class GiveUp : public PlayOpening, public ::testing::WithParamInterface<GiveUpCase> {};

// East is asked only when he holds the hand without a main card, and his expected box is queued
// before the rule runs, so that verify() can check both the text and the order. handNotCounted
// starts at 1, so a hand that goes on must show the rule clearing it, while a given-up hand leaves
// it at 1 and logs "next hand".
TEST_P(GiveUp, WithoutAMainCard) {
    const GiveUpCase& c = GetParam();
    dealHand(seat::east, c.east);
    dealHand(seat::north, c.north);
    dealHand(seat::west, c.west);
    const bool eastAsked = c.east == kWithoutMain;
    if (eastAsked) {
        prompts
            ->expectMessage("您的打牌中无正门（天、地、人、和牌），\r\n您是否想放弃本局（炒牌）？",
                            c.eastAnswer)
            .caption("炒牌提示！")
            .buttons(platform::MessageButtons::YesNo);
    }
    if (c.box != nullptr) prompts->expectMessage(c.box, MessageAnswer::Ok).caption("炒牌提示！");
    globals().handNotCounted = 1;
    EXPECT_EQ(table::applyGiveUpRule(), c.goesOn);
    prompts->verify();
    EXPECT_EQ(globals().handNotCounted, c.goesOn ? 0 : 1);
    EXPECT_EQ(has("next hand"), !c.goesOn);
    // The seat that gave up has its hand turned face up. Card i must lie 10 * (i - 1) pixels past
    // the first card: along x for north, along y for west. For example, card 3 lies 20 pixels on.
    // Each card's kind is read back from the red of its picture's top-left pixel.
    if (c.shownSeat != 0) {
        const int pile = lanvorn::GlobalState::handPileOf(c.shownSeat);
        const auto* first = card(pile, 1);
        for (std::size_t i = 1; i <= globals().pile(pile).size(); ++i) {
            const auto* cc = card(pile, i);
            const int step = 10 * static_cast<int>(i - 1);
            const int placed = c.shownSeat == seat::north ? cc->x() - first->x() : cc->y() - first->y();
            EXPECT_EQ(placed, step);
            EXPECT_EQ(cc->picture().toImage().pixelColor(0, 0).red(), globals().pile(pile).kinds[i - 1]);
        }
    }
}

// Test names come from each case's text with spaces turned into underscores, for example "east
// yes" becomes "east_yes", because parameterised test names may not hold spaces.
INSTANTIATE_TEST_SUITE_P(
    Seats, GiveUp,
    ::testing::Values(
        GiveUpCase{"all hold one", kWithMain, kWithMain, kWithMain, MessageAnswer::No, nullptr, true, 0},
        GiveUpCase{"east yes", kWithoutMain, kWithMain, kWithMain, MessageAnswer::Yes, nullptr, false, 0},
        GiveUpCase{"east no", kWithoutMain, kWithMain, kWithMain, MessageAnswer::No, nullptr, true, 0},
        GiveUpCase{"north", kWithMain, kWithoutMain, kWithMain, MessageAnswer::No,
                   "北家乙打牌中无正门（天、地、人、和牌），\r\n北家乙炒牌，重新开始本局！", false,
                   seat::north},
        GiveUpCase{"west", kWithMain, kWithMain, kWithoutMain, MessageAnswer::No,
                   "西家丙打牌中无天、地、人、和牌，\r\n西家丙炒牌，重新开始本局！", false, seat::west}),
    [](const auto& info) {
        std::string n = info.param.what;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// For each banker the piles are emptied and the log is cleared, so the log's last entry belongs to
// this lead. The first lead must end with sound 8 and show the play button. Pass is enabled only
// for a computer banker, the leader stays the banker, and a computer banker must already have put
// cards on its table pile.
TEST_F(PlayOpening, FirstLeadByEachBanker) {
    for (lanvorn::Seat banker : {seat::east, seat::north, seat::west}) {
        emptyPiles();
        services.log.clear();
        dealHand(seat::east, kWithMain);
        dealHand(seat::north, kWithMain);
        dealHand(seat::west, kWithMain);
        globals().bankerSeat = banker;
        globals().leaderSeat = banker;
        table::leadFirstTrick();
        EXPECT_EQ(services.log.back(), "sound 8") << banker;
        EXPECT_FALSE(window->playButton()->isHidden());
        EXPECT_EQ(window->passButton()->isEnabled(), banker != seat::east);
        EXPECT_EQ(globals().leaderSeat, banker);
        if (banker != seat::east) {
            EXPECT_FALSE(globals().pile(lanvorn::GlobalState::tablePileOf(banker)).empty());
        }
    }
}

}  // namespace
