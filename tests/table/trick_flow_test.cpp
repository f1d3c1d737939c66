// The trick flow on the real window: who takes each trick and where the cards go, the refusals,
// the clicks, 过牌, the hint, east's win and the empty-handed lead.
#include "table/trick_flow.h"

#include <QImage>

#include "platform/test_seams.h"
#include "play_fixture.h"
#include "rules/card_model.h"
#include "table/led_display.h"
#include "table/main_window_handlers.h"
#include "table/play_execution.h"

namespace {

using lanvorn::globals;
using play_test::Cards;
using play_test::PlayTest;
namespace seat = lanvorn::seat;
namespace kind = rules::kind;
using platform::MessageAnswer;

// Fillers that beat no civil card and form no family: red and black low cards.
const Cards kFiller = {kind::yisi,   kind::yisi,  kind::jiaoji, kind::erwu,  kind::erwu,
                       kind::guaizi, kind::sanwu, kind::pangba, kind::futou, kind::gaogao};

// Takes cards by value and appends `more` after them, so the caller's list is left untouched. For
// example, with({maomao}) gives eleven cards with 猫猫 first, and with({}) gives just the ten
// fillers.
Cards with(Cards cards, const Cards& more = kFiller) {
    cards.insert(cards.end(), more.begin(), more.end());
    return cards;
}

// Fixture for the trick tests. It keeps a RandomGuard over a SeededRandom seeded with 7 as a
// member, so each test runs under the same seed.
class TrickFlow : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        // Set after the base SetUp so that the base setup cannot overwrite it.
        globals().ruleGiveUpFewCards = 0;
    }
    platform::RandomGuard<platform::SeededRandom> random{7u};
};

// True only when the top-left pixel has red 22 and green 20. A card showing another picture, or
// picture 22 not sideways, fails the check.
bool faceDown(const table::CardControl* c) {
    // The test's back 23 is picture 22, sideways.
    const QColor colour = c->picture().toImage().pixelColor(0, 0);
    return colour.red() == 22 && colour.green() == 20;
}

// East leads 猫猫; north and west pass or beat.
struct LeadCase {
    const char* what;
    Cards north;
    Cards west;
    lanvorn::Seat taker;
    std::vector<lanvorn::Seat> beatenOrder;  // whose cards went to the beaten pile, in order
    int sound;                               // 3 east takes, 4 east's set is beaten
    friend void PrintTo(const LeadCase& c, std::ostream* os) { *os << c.what; }
};

class EastLeads : public TrickFlow, public ::testing::WithParamInterface<LeadCase> {};

// East leads 猫猫 from a hand of eleven. North and west answer from their own cases, then the pile
// where each set ended up is checked.
TEST_P(EastLeads, TheStandingSetTakesAndTheBeatenGoFaceDown) {
    const LeadCase& c = GetParam();
    dealHand(seat::east, with({kind::maomao}));
    dealHand(seat::north, with(c.north));
    dealHand(seat::west, with(c.west));
    globals().leaderSeat = seat::east;
    // Gives the human the turn before the selection, so that playHumanSelection sees it.
    table::enableHumanTurn(1);
    auto* led = card(lanvorn::eastHand, 1);
    select(kind::maomao);
    const auto northBefore = globals().northHandUnits();
    const auto westBefore = globals().westHandUnits();
    table::playHumanSelection();

    EXPECT_TRUE(has("sound " + std::to_string(c.sound)));
    const auto& won = globals().pile(lanvorn::GlobalState::wonPileOf(c.taker));
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(table::ledNumber(c.taker), 1);
    const auto& beaten = globals().pile(lanvorn::beatenPile);
    // Asserted rather than expected, so a wrong count stops the test before the loop reads units
    // by index.
    ASSERT_EQ(beaten.size(), c.beatenOrder.size());
    for (std::size_t j = 0; j < beaten.size(); ++j) {
        auto* b = table::toCardControl(beaten.units[j]);
        // Beaten cards lie in one row six pixels apart. For example, the third beaten card (j = 2)
        // sits at x 132, y 360, size 180 by 54.
        EXPECT_EQ(b->geometry(), QRect(120 + 6 * static_cast<int>(j), 360, 180, 54));
        EXPECT_TRUE(faceDown(b));
    }
    // When east's set was beaten, east's set is the first thing beaten. The first beaten unit must
    // then be the very control that was led, not just a card of the same kind.
    if (!c.beatenOrder.empty() && c.beatenOrder.front() == seat::east) {
        EXPECT_EQ(beaten.units[0], table::toUnitRef(led));
    }
    // East keeps the lead and waits for a fresh set. A computer taker instead leads the next trick
    // at once, so the human must answer with the pass button on and the play button off.
    if (c.taker == seat::east) {
        EXPECT_EQ(won.units[0], table::toUnitRef(led));
        EXPECT_EQ(led->pos(), QPoint(575, 80));
        EXPECT_EQ(globals().leaderSeat, seat::east);
        EXPECT_FALSE(window->passButton()->isEnabled());
        EXPECT_EQ(pane(rules::pane::humanMessages), QStringLiteral("您的牌是大牌！"));
    } else {
        // The taker led the next trick at once and the human answers.
        EXPECT_EQ(globals().leaderSeat, c.taker);
        EXPECT_FALSE(globals().pile(lanvorn::GlobalState::tablePileOf(c.taker)).empty());
        EXPECT_TRUE(window->passButton()->isEnabled());
        EXPECT_FALSE(window->playButton()->isEnabled());
        EXPECT_EQ(services.log.back(), "sound 8");
    }
    EXPECT_EQ(globals().computerBusy, 0);
}

// Four answers to the lead. In "both beat", north beats with 长二 and west beats north with 和牌. West
// takes, and east's then north's sets go to the beaten pile in that order.
INSTANTIATE_TEST_SUITE_P(
    Answers, EastLeads,
    ::testing::Values(
        LeadCase{"both pass", {}, {}, seat::east, {}, 3},
        LeadCase{"west beats", {}, {kind::changer}, seat::west, {seat::east}, 4},
        LeadCase{"north beats", {kind::changer}, {}, seat::north, {seat::east}, 4},
        LeadCase{"both beat", {kind::changer}, {kind::hepai}, seat::west, {seat::east, seat::north}, 4}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the spaces in each case
        // name become underscores, as in both_pass.
        std::string n = info.param.what;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// North leads 天牌 and east holds only fillers. A click on east's card therefore counts as a pass:
// the card is neither ticked nor moved, north takes and leads again.
TEST_F(TrickFlow, ClickPassesForAHumanWithoutABeat) {
    dealHand(seat::east, with({}));
    dealHand(seat::north, with({kind::tianpai}));
    dealHand(seat::west, with({}));
    globals().leaderSeat = seat::north;
    table::executePlay(kind::tianpai, 1, seat::north);
    table::enableHumanTurn(0);
    auto* clicked = card(lanvorn::eastHand, 1);
    click(clicked);

    // A card that stays unticked stays at x 655; a ticked one is drawn 24 pixels to the left.
    EXPECT_FALSE(clicked->isChecked());
    EXPECT_EQ(clicked->x(), 655);
    EXPECT_TRUE(has("pane 3 东家甲不打"));
    EXPECT_EQ(globals().northWonKinds(), (Cards{kind::tianpai}));
    EXPECT_EQ(globals().pile(lanvorn::northWon).units.size(), 1u);
    EXPECT_EQ(card(lanvorn::northWon, 1)->pos(), QPoint(150, 63));
    EXPECT_EQ(globals().leaderSeat, seat::north);
    EXPECT_FALSE(globals().northTableKinds().empty());  // north led again
}

// East holds 和牌, which beats north's 长二. The pass request is refused without any log entry, and
// the led set stays on the table.
TEST_F(TrickFlow, PassButtonDoesNothingWhileTheHumanHoldsABeat) {
    dealHand(seat::east, with({kind::hepai}));
    dealHand(seat::north, with({kind::changer}));
    dealHand(seat::west, with({}));
    globals().leaderSeat = seat::north;
    table::executePlay(kind::changer, 1, seat::north);
    services.log.clear();
    table::passHumanTurn();
    EXPECT_TRUE(services.log.empty());
    EXPECT_EQ(globals().northTableKinds(), (Cards{kind::changer}));
    EXPECT_EQ(globals().humanCanBeat, 1);
}

// With east on lead there is nothing to pass. The only effect of a pass is that the pass button
// turns off.
TEST_F(TrickFlow, PassWhenLeadingOnlyDisablesThePassButton) {
    dealHand(seat::east, with({}));
    globals().leaderSeat = seat::east;
    table::enableHumanTurn(0);
    table::passHumanTurn();
    EXPECT_FALSE(window->passButton()->isEnabled());
}

// West leads 长二, east beats it with 和牌 and north cannot answer. East's set stands, so east takes
// it, west's card is beaten and east leads next.
TEST_F(TrickFlow, WestLedHumanBeatsNorthPassesEastTakes) {
    dealHand(seat::east, with({kind::hepai}));
    dealHand(seat::north, with({}));
    dealHand(seat::west, with({kind::changer}));
    globals().leaderSeat = seat::west;
    table::executePlay(kind::changer, 1, seat::west);
    table::enableHumanTurn(0);
    select(kind::hepai);
    table::playHumanSelection();

    EXPECT_TRUE(has("pane 0 北家乙不打"));
    EXPECT_TRUE(has("sound 3"));
    EXPECT_EQ(globals().eastWonKinds(), (Cards{kind::hepai}));
    EXPECT_EQ(globals().beatenKinds(), (Cards{kind::changer}));
    EXPECT_EQ(globals().leaderSeat, seat::east);
    EXPECT_FALSE(window->passButton()->isEnabled());
}

struct RefusalCase {
    const char* what;
    lanvorn::Seat leader;
    Cards led;
    Cards east;
    Cards selection;
    const char* text;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }
};

class Refusals : public TrickFlow, public ::testing::WithParamInterface<RefusalCase> {};

// Each case plays an unacceptable selection. The selection and east's hand must stay exactly as
// they were, and only the message pane changes.
TEST_P(Refusals, LeaveTheSelectionAndSaySo) {
    const RefusalCase& c = GetParam();
    dealHand(seat::east, c.east);
    if (c.leader != seat::east) {
        dealHand(c.leader, with(c.led));
        globals().leaderSeat = c.leader;
        // The leader's set goes out one card at a time, each through executePlay with a count of
        // one.
        for (auto k : Cards(c.led.begin(), c.led.end())) table::executePlay(k, 1, c.leader);
    } else {
        globals().leaderSeat = seat::east;
    }
    for (auto k : c.selection) select(k);
    // Snapshot of the selection before the refused play, so that it can be compared afterwards.
    const Cards selected = globals().eastTableKinds();
    table::playHumanSelection();
    EXPECT_EQ(pane(rules::pane::humanMessages), QString::fromUtf8(c.text));
    EXPECT_EQ(globals().eastTableKinds(), selected);
    EXPECT_EQ(globals().eastHandKinds(), c.east);
}

const Cards kEast = {kind::hepai,  kind::hepai,  kind::hepai, kind::hepai,
                     kind::maomao, kind::maomao, kind::yisi,  kind::guaizi};
// The same three faults under a west and a north lead, with wording that depends on the leader.
// With a lead of three 长二, two 和牌 are too few and four are too many; two 猫猫 cannot beat two 长二.
// The last case is east leading a pair that forms no set.
INSTANTIATE_TEST_SUITE_P(
    Texts, Refusals,
    ::testing::Values(RefusalCase{"west too few", seat::west, Cards(3, kind::changer), kEast,
                                  Cards(2, kind::hepai), "出牌张数不够！"},
                      RefusalCase{"west no beat", seat::west, Cards(2, kind::changer), kEast,
                                  Cards(2, kind::maomao), "不能打牌，请重新出牌！"},
                      RefusalCase{"west too many", seat::west, Cards(3, kind::changer), kEast,
                                  Cards(4, kind::hepai), "出牌张数比打牌张数多！"},
                      RefusalCase{"north too few", seat::north, Cards(3, kind::changer), kEast,
                                  Cards(2, kind::hepai), "张数不够！"},
                      RefusalCase{"north no beat", seat::north, Cards(2, kind::changer), kEast,
                                  Cards(2, kind::maomao), "不能打牌！"},
                      RefusalCase{"north too many", seat::north, Cards(3, kind::changer), kEast,
                                  Cards(4, kind::hepai), "张数多，请退回牌！"},
                      RefusalCase{"partners without head",
                                  seat::east,
                                  {},
                                  kEast,
                                  {kind::yisi, kind::guaizi},
                                  "出法错误！请重新选择出牌。"}),
    [](const auto& info) {
        // Same renaming as for the lead cases: spaces become underscores in the test names.
        std::string n = info.param.what;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// Clicking ticks a card, draws it 24 pixels to the left and enables play. A click that would make
// no set is refused, and a second click on a ticked card takes it back.
TEST_F(TrickFlow, ClicksSelectRefuseAndTakeBack) {
    dealHand(seat::east, {kind::hepai, kind::yisi, kind::maomao});
    globals().leaderSeat = seat::east;
    auto* he = card(lanvorn::eastHand, 1);
    auto* yisi = card(lanvorn::eastHand, 2);
    auto* mao = card(lanvorn::eastHand, 3);

    click(he);
    EXPECT_TRUE(he->isChecked());
    EXPECT_EQ(he->x(), 655 - 24);
    // isVisible is false while the window itself is unshown, so this accepts a hidden window. The
    // check after it covers the button's own hidden flag.
    EXPECT_TRUE(window->playButton()->isVisible() || !window->isVisible());
    EXPECT_FALSE(window->playButton()->isHidden());
    EXPECT_TRUE(window->playButton()->isEnabled());
    EXPECT_TRUE(has("sound 1"));

    click(mao);  // 和牌 with 猫猫 is no set: refused, tick restored
    EXPECT_FALSE(mao->isChecked());
    EXPECT_EQ(mao->x(), 655);
    EXPECT_EQ(globals().eastTableKinds(), (Cards{kind::hepai}));

    click(yisi);
    EXPECT_EQ(globals().eastTableKinds(), (Cards{kind::hepai, kind::yisi}));
    click(he);  // taken back
    EXPECT_FALSE(he->isChecked());
    EXPECT_EQ(he->x(), 655);
    EXPECT_TRUE(has("sound 7"));
    EXPECT_EQ(globals().eastTableKinds(), (Cards{kind::yisi}));
    // Compared by unit as well as by kind, so that the remaining selection is the 幺四 control that
    // was clicked.
    EXPECT_EQ(globals().eastTableUnits(), (std::vector<lanvorn::CardUnitRef>{table::toUnitRef(yisi)}));
}

// A click does nothing while the deal is unfinished, while the computer is busy, or on a card
// outside east's hand.
TEST_F(TrickFlow, ClicksAreIgnoredWhileDealingBusyOrOffTheHand) {
    dealHand(seat::east, {kind::hepai});
    dealHand(seat::north, {kind::hepai});
    globals().leaderSeat = seat::east;
    auto* own = card(lanvorn::eastHand, 1);
    const struct {
        const char* what;
        std::function<void()> set;
        table::CardControl* target;
    } cases[] = {{"dealing", [] { globals().dealFinished = 0; }, own},
                 {"busy", [] { globals().computerBusy = 1; }, own},
                 {"north's card", [] {}, card(lanvorn::northHand, 1)}};
    // Each pass resets both flags before the case changes one of them, so one case's setting
    // cannot carry over into the next.
    for (const auto& c : cases) {
        globals().dealFinished = 1;
        globals().computerBusy = 0;
        c.set();
        click(c.target);
        EXPECT_FALSE(c.target->isChecked()) << c.what;
        EXPECT_TRUE(globals().eastTableKinds().empty()) << c.what;
    }
}

// When east leads, the hint selects a lead and enables play, and a second hint leaves an existing
// selection alone. When east cannot beat north's 天牌, the hint instead shows the information box,
// with its caption checked.
TEST_F(TrickFlow, HintSelectsALeadOrSaysToPass) {
    dealHand(seat::east, with({kind::tianpai}));
    globals().leaderSeat = seat::east;
    table::enableHumanTurn(1);
    table::showHint();
    EXPECT_FALSE(globals().eastTableKinds().empty());
    EXPECT_TRUE(window->playButton()->isEnabled());
    const Cards suggested = globals().eastTableKinds();
    table::showHint();  // with cards selected: nothing
    EXPECT_EQ(globals().eastTableKinds(), suggested);

    // Clears the first half's cards before dealing again.
    emptyPiles();
    dealHand(seat::east, with({}));
    dealHand(seat::north, with({kind::tianpai}));
    globals().leaderSeat = seat::north;
    table::executePlay(kind::tianpai, 1, seat::north);
    prompts->expectMessage("玩家不能打牌，请单击过牌。", MessageAnswer::Ok)
        .caption("过牌：")
        .icon(platform::MessageIcon::Information);
    table::showHint();
    prompts->verify();
}

// West leads a two-card set. The hint must answer with 地牌 and 胖八, sorted here because the order of
// the selection is not asserted.
TEST_F(TrickFlow, HintAnswersAFamilyWithAFamilyOverTwoKinds) {
    dealHand(seat::east, with({kind::dipai, kind::pangba}, {kind::maomao, kind::maomao}));
    dealHand(seat::west, with({kind::hepai, kind::guaizi}));
    globals().leaderSeat = seat::west;
    table::executePlay(kind::hepai, 1, seat::west);
    table::executePlay(kind::guaizi, 1, seat::west);
    table::showHint();
    Cards selected = globals().eastTableKinds();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (Cards{kind::dipai, kind::pangba}));
    // Playing the hinted pair puts both of west's cards in the beaten pile.
    table::playHumanSelection();
    EXPECT_EQ(globals().beatenKinds().size(), 2u);
}

TEST_F(TrickFlow, EastWinsTheHandScoreBoardOrLearningBoxThenNextHand) {
    // Runs once without and once with learning mode, clearing the piles and the log each time so
    // that the checks see only that run.
    for (int learning : {0, 1}) {
        emptyPiles();
        services.log.clear();
        globals().learningMode = learning;
        dealHand(seat::east, with({kind::maomao}));
        dealHand(seat::north, with({}));
        dealHand(seat::west, with({}));
        auto& won = globals().pile(lanvorn::eastWon);
        // East's won pile starts with 15 cards, each with a fresh control. The take of 猫猫 is then
        // expected to win the hand for east.
        for (int i = 0; i < 15; ++i) {
            won.kinds.push_back(kind::futou);
            won.units.push_back(table::toUnitRef(table::copyCardTemplate()));
        }
        globals().leaderSeat = seat::east;
        select(kind::maomao);
        // Only learning mode shows the congratulation box. Without it the score board is logged
        // instead, as the next check requires.
        if (learning == 1) prompts->expectMessage("恭喜您，您赢了一局！", MessageAnswer::Ok);
        table::playHumanSelection();
        prompts->verify();
        EXPECT_TRUE(has("sound 5"));
        EXPECT_EQ(has("score board"), learning == 0);
        EXPECT_EQ(services.log.back(), "next hand");
        EXPECT_EQ(globals().lastWinnerSeat, seat::east);
    }
}

// 猫猫 is east's only card, so after taking the trick east must lead from an empty hand. The prompt
// appears and the next hand starts.
TEST_F(TrickFlow, EastToLeadWithNoCardsEndsTheHand) {
    dealHand(seat::east, {kind::maomao});
    dealHand(seat::north, with({}));
    dealHand(seat::west, with({}));
    globals().leaderSeat = seat::east;
    select(kind::maomao);
    prompts->expectMessage("出牌完毕，开始新的一局！", MessageAnswer::Ok);
    table::playHumanSelection();
    prompts->verify();
    EXPECT_EQ(services.log.back(), "next hand");
}

// A tip names the kind of east's card and is empty for a computer's card. Once a selection exists,
// east's card asks for a play instead.
TEST_F(TrickFlow, CardTipsNameTheKindOrAskToPlay) {
    dealHand(seat::east, {kind::tianpai, kind::maomao});
    dealHand(seat::north, {kind::tianpai});
    table::showCardTip(card(lanvorn::eastHand, 1));
    EXPECT_EQ(card(lanvorn::eastHand, 1)->toolTip(), QStringLiteral("天牌"));
    table::showCardTip(card(lanvorn::northHand, 1));
    EXPECT_TRUE(card(lanvorn::northHand, 1)->toolTip().isEmpty());
    globals().leaderSeat = seat::east;
    select(kind::maomao);
    table::showCardTip(card(lanvorn::eastHand, 1));
    EXPECT_EQ(card(lanvorn::eastHand, 1)->toolTip(), QStringLiteral("请出牌。"));
    EXPECT_EQ(table::cardKindName(19), "");
    EXPECT_EQ(table::cardKindName(0), "猫猫");
}

}  // namespace
