// The bank call: the kind drawn and its banker, the card shown during the pause, the guard
// against a second click, the captions, and the deal that follows.
#include "table/bank_call.h"

#include <ostream>

#include "deal_fixture.h"
#include "table/led_display.h"
#include "table/main_window_handlers.h"
#include "table/picture_button.h"
#include "table/prompt_hooks.h"
#include "table/shuffle.h"
#include "table/status_bar.h"

namespace {

using deal_test::DealTest;
using lanvorn::globals;
using lanvorn::Seat;
namespace seat = lanvorn::seat;
using platform::RandomGuard;
using platform::ScriptedRandom;

// The deck is in build order, so deck card N has a known kind; the bank is called each game and
// one game has already been played.
class BankCallTest : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        installNotice();
        globals().ruleCallBankEachGame = 1;
        globals().gamesPlayed = 1;
        table::shuffleDeck(true);  // the deck in build order: kinds 0..20 four times
    }
    // The bank call's two draws: the kind (0..1000, taken modulo 21) and the deck card (1..84).
    void script(int kindDraw, int card) {
        random->add(kindDraw);
        random->add(card);
    }
    QString pane(int n) const { return window->statusBar1()->paneText(n); }

    RandomGuard<ScriptedRandom> random{std::vector<int>(840, 1)};
};

// What the table shows while the drawn card stands out.
struct DuringPause {
    // The defaults are the opposite of what the test expects, so checks fail if the pause callback
    // never runs.
    QRect place;
    qint64 picture = 0;
    QString pane0;
    bool callButtonVisible = true;
    QPoint bankerIcon;
    bool bankerIconVisible = false;
    bool noticeOpen = true;
};

// The kind drawn, the seat it makes banker, and where the banker icon must then stand.
struct KindCase {
    int kind;
    Seat banker;
    QPoint icon;  // 庄家图标 beside the banker's LED pair
};

class BankerByKind : public BankCallTest, public ::testing::WithParamInterface<KindCase> {};

// The kind draw is c.kind + 63, which reduces modulo 21 to the kind itself; kind 5, for example,
// is drawn as 68. Deck card 10 is drawn. During the single 2000 ms pause, the card stands 40
// pixels above its deck place at (461, 148), showing the drawn kind's face; afterwards it is back
// in place showing the back.
TEST_P(BankerByKind, TheDrawnFaceNamesTheBankerWhileItStandsOut) {
    const KindCase c = GetParam();
    globals().animatedDealing = 1;  // the deal waits for its timer, so the table stays as called
    script(c.kind + 21 * 3, 10);    // taken modulo 21
    DuringPause seen;
    table::CardControl* drawn = card(lanvorn::deck, 10);
    // Runs at the pause and records what the table shows at that moment.
    atPause([&](int) {
        seen.place = drawn->geometry();
        seen.picture = drawn->picture().toImage().pixelColor(0, 0).red();
        seen.pane0 = pane(0);
        seen.callButtonVisible = window->callBankButton()->isVisibleTo(window.get());
        seen.bankerIcon = window->bankerIcon()->pos();
        seen.bankerIconVisible = window->bankerIcon()->isVisibleTo(window.get());
        seen.noticeOpen = table::noticePopup() != nullptr;
    });
    table::callTheBank();

    EXPECT_EQ(pauses.delays(), std::vector<int>{2000});
    EXPECT_EQ(seen.place, QRect(501 - 40, 148 - 40, 55, 180));
    EXPECT_EQ(seen.picture, c.kind);  // the face of the drawn kind (picture kind + 1), not of card 10
    // The name expected in the caption is the one for the expected banker's seat.
    const std::string& name = c.banker == seat::east    ? globals().eastName
                              : c.banker == seat::north ? globals().northName
                                                        : globals().westName;
    EXPECT_EQ(seen.pane0, QString::fromStdString(name + "坐庄。"));
    EXPECT_FALSE(seen.callButtonVisible);
    EXPECT_TRUE(seen.bankerIconVisible);
    EXPECT_EQ(seen.bankerIcon, c.icon);
    EXPECT_FALSE(seen.noticeOpen);

    EXPECT_EQ(globals().bankerSeat, c.banker);
    EXPECT_EQ(globals().roundFirstBanker, c.banker);
    EXPECT_EQ(globals().leaderSeat, c.banker);
    EXPECT_EQ(table::bankerForKind(static_cast<lanvorn::CardKind>(c.kind)), c.banker);
    // Back in the deck, face down again.
    EXPECT_EQ(drawn->geometry(), QRect(461, 148, 55, 180));
    EXPECT_EQ(drawn->picture().toImage().pixelColor(0, 0).red(), 22);
    EXPECT_EQ(pane(0), QStringLiteral("电脑正在发牌中，请休息片刻……"));
    EXPECT_FALSE(window->callBankButton()->isEnabled());
}

// Icon 25 wide, 3 pixels left of the first digit of the banker's pair.
const QPoint kEastIcon(616 - 28, 432), kNorthIcon(128 - 28, 16), kWestIcon(72 - 28, 432);
// All 21 kinds with their bankers; bankerForKind must give the same seat that the call chose.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BankerByKind,
    ::testing::Values(KindCase{0, seat::west, kWestIcon}, KindCase{1, seat::north, kNorthIcon},
                      KindCase{2, seat::east, kEastIcon}, KindCase{3, seat::east, kEastIcon},
                      KindCase{4, seat::east, kEastIcon}, KindCase{5, seat::east, kEastIcon},
                      KindCase{6, seat::west, kWestIcon}, KindCase{7, seat::east, kEastIcon},
                      KindCase{8, seat::north, kNorthIcon}, KindCase{9, seat::north, kNorthIcon},
                      KindCase{10, seat::north, kNorthIcon}, KindCase{11, seat::east, kEastIcon},
                      KindCase{12, seat::east, kEastIcon}, KindCase{13, seat::north, kNorthIcon},
                      KindCase{14, seat::north, kNorthIcon}, KindCase{15, seat::north, kNorthIcon},
                      KindCase{16, seat::west, kWestIcon}, KindCase{17, seat::west, kWestIcon},
                      KindCase{18, seat::west, kWestIcon}, KindCase{19, seat::west, kWestIcon},
                      KindCase{20, seat::west, kWestIcon}));

// After a first call, a second one must draw nothing (the reseed count is unchanged), start no
// pause, and leave the guard set to 1.
TEST_F(BankCallTest, ASecondClickDoesNothing) {
    script(7, 1);
    table::callTheBank();
    const auto reseeds = random->reseeds();
    const auto pausesBefore = pauses.delays().size();
    table::callTheBank();
    EXPECT_EQ(random->reseeds(), reseeds);
    EXPECT_EQ(pauses.delays().size(), pausesBefore);
    EXPECT_EQ(globals().bankCallGuard, 1);
}

// The animated deal starts the "发牌" timer at the dealing interval while the deck still holds all
// 84 cards. Resetting the interval to 0 at the end leaves the timer as the test found it.
TEST_F(BankCallTest, TheAnimatedDealStartsItsTimer) {
    globals().animatedDealing = 1;
    globals().dealInterval = 180;
    script(7, 1);
    table::callTheBank();
    EXPECT_EQ(table::timerInterval(window->timer(QStringLiteral("发牌"))), 180);
    EXPECT_EQ(globals().deckKinds().size(), 84u);
    table::setTimerInterval(window->timer(QStringLiteral("发牌")), 0);
}

// The rotation flag, round name and game number, and the caption they must give.
struct CaptionCase {
    lanvorn::Flag rotating;
    const char* round;
    int number;
    const char* caption;
    friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.caption; }
};

class Captions : public ::testing::TestWithParam<CaptionCase> {};

// With rotation off, the caption counts called games from gamesPlayed. With rotation on, it names
// the round and its game number, with one more space before the bracket. Numbers read as Chinese
// numerals: 10 as 一十, 21 as 二十一.
TEST_P(Captions, NameTheRoundOrTheCalledGameInChineseNumerals) {
    const CaptionCase c = GetParam();
    lanvorn::resetGlobals();
    globals().ruleBankRotates = c.rotating;
    // Calling each game is set opposite to rotation, so each case tests one mode on its own.
    globals().ruleCallBankEachGame = c.rotating == 1 ? 0 : 1;
    globals().roundName = c.round;
    globals().roundGameNumber = c.number;
    globals().gamesPlayed = c.number;
    EXPECT_EQ(table::gameCaption(), c.caption);
}

INSTANTIATE_TEST_SUITE_P(Games, Captions,
                         ::testing::Values(CaptionCase{0, "", 1, "Lanvorn V6.4   【叫庄第一局】"},
                                           CaptionCase{0, "", 10, "Lanvorn V6.4   【叫庄第一十局】"},
                                           CaptionCase{0, "", 21, "Lanvorn V6.4   【叫庄第二十一局】"},
                                           CaptionCase{1, "天牌圈", 1, "Lanvorn V6.4    【天牌圈第一局】"},
                                           CaptionCase{1, "地牌圈", 10, "Lanvorn V6.4    【地牌圈第一十局】"},
                                           CaptionCase{1, "和牌圈", 21,
                                                       "Lanvorn V6.4    【和牌圈第二十一局】"}));

// With three games played, the call titles the window with the third called game, 第三局.
TEST_F(BankCallTest, TheCallWritesTheCaption) {
    globals().gamesPlayed = 3;
    script(7, 1);
    table::callTheBank();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Lanvorn V6.4   【叫庄第三局】"));
}

}  // namespace
