// Fan and points of a won hand, the score table, and the computer seats' hand-end
// announcements.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>

#include "rules/rules.h"
#include "rules_test_kit.h"
#include "state/global_state.h"

namespace {

using namespace rules_test;
using namespace rules::kind;

// --- The fan rules ---

struct Options {
    // Every field defaults to 0, which turns each rule off and leaves round and banker at 0 unless
    // a case sets them.
    int rotates = 0, mainCardFan = 0, callEachGame = 0, bankerFan = 0, capThree = 0;
    int round = 0, banker = 0;
};

// The won pile of kinds, the winner seat (1 east, 2 north, 3 west), the rule options, and the fan
// countFan must return.
struct FanCase {
    const char* what;
    Cards won;
    int winner;
    Options options;
    int fan;

    friend void PrintTo(const FanCase& c, std::ostream* os) { *os << c.what; }
};

// HandFixture gives each case a freshly reset global state, the default win point, base points 10,
// and strict questions.
class FanRules : public HandFixture, public testing::WithParamInterface<FanCase> {};

// The rule switches, round and banker must be written into the globals before countFan runs, since
// countFan takes only the histogram and the seat.
TEST_P(FanRules, CountTheWonPile) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.ruleBankRotates = c.options.rotates;
    g.ruleMainCardFan = c.options.mainCardFan;
    g.ruleCallBankEachGame = c.options.callEachGame;
    g.ruleBankerFan = c.options.bankerFan;
    g.ruleFanCapThree = c.options.capThree;
    g.currentRound = c.options.round;
    g.bankerSeat = static_cast<lanvorn::Seat>(c.options.banker);
    EXPECT_EQ(rules::countFan(rules::buildKindHistogram(c.won), static_cast<lanvorn::Seat>(c.winner)), c.fan);
}

const Options kRotatingMainFan{.rotates = 1, .mainCardFan = 1};
// The banker is north (seat 2), so a north win earns the banker fan and a west win does not.
const Options kCallEachGameBankerFan{.callEachGame = 1, .bankerFan = 1, .banker = 2};
// Five fan: four 猫猫, four 斧头, three 天牌, three 地牌, three 人牌.
const Cards kFiveFan =
    repeat(maomao, 4) + repeat(futou, 4) + repeat(tianpai, 3) + repeat(dipai, 3) + repeat(renpai, 3);

// plainWonPile(12) cycles kinds 0..7 and holds kind 0 twice (i = 0 and 8), so the two added 猫猫
// complete four of them for one fan. In the kFiveFan cases the five fan of the pile rise to seven
// when every rule is on, and are cut to three when capThree is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, FanRules,
    testing::Values(
        FanCase{"nothing complete, no three of a fan kind", plainWonPile(16), 1, {}, 0},
        FanCase{"all four 猫猫", plainWonPile(12) + repeat(maomao, 2), 1, {}, 1},
        FanCase{"all four of kind 19 and of kind 20", repeat(19, 4) + repeat(20, 4), 1, {}, 2},
        FanCase{"all four 一四 (complete and three or more)", repeat(yisi, 4) + weakHand(6), 1, {}, 2},
        FanCase{"three 一四 only", repeat(yisi, 3) + weakHand(6), 1, {}, 1},
        FanCase{"three 拐子 make nothing", repeat(guaizi, 3) + weakHand(6), 1, {}, 0},
        FanCase{"all four 猫猫 and three 红九", repeat(maomao, 4) + repeat(hongjiu, 3), 1, {}, 2},
        FanCase{"three each of the seven fan kinds",
                repeat(yisi, 3) + repeat(jiaoji, 3) + repeat(hongjiu, 3) + repeat(hepai, 3) +
                    repeat(renpai, 3) + repeat(dipai, 3) + repeat(tianpai, 3),
                2,
                {},
                7},
        FanCase{"main card, 人牌圈, three 人牌", repeat(renpai, 3) + weakHand(4), 1,
                Options{.rotates = 1, .mainCardFan = 1, .round = 3}, 2},
        FanCase{"main card, 天牌圈, three 人牌: not the round's card", repeat(renpai, 3), 1,
                Options{.rotates = 1, .mainCardFan = 1, .round = 1}, 1},
        FanCase{"main card, 天牌圈, three 天牌", repeat(tianpai, 3), 3,
                Options{.rotates = 1, .mainCardFan = 1, .round = 1}, 2},
        FanCase{"main card, 地牌圈, four 地牌", repeat(dipai, 4), 2,
                Options{.rotates = 1, .mainCardFan = 1, .round = 2}, 3},
        FanCase{"main card, 和牌圈, three 和牌", repeat(hepai, 3), 1,
                Options{.rotates = 1, .mainCardFan = 1, .round = 4}, 2},
        FanCase{"main card, two 和牌 are not enough", repeat(hepai, 2), 1,
                Options{.rotates = 1, .mainCardFan = 1, .round = 4}, 0},
        FanCase{"main card rule off", repeat(renpai, 3), 1, Options{.rotates = 1, .round = 3}, 1},
        FanCase{"main card rule on but the bank is called each game", repeat(renpai, 3), 1,
                Options{.mainCardFan = 1, .callEachGame = 1, .round = 3}, 1},
        FanCase{"banker fan for the banker", plainWonPile(16), 2, kCallEachGameBankerFan, 1},
        FanCase{"no banker fan for another seat", plainWonPile(16), 3, kCallEachGameBankerFan, 0},
        FanCase{"banker fan rule off", plainWonPile(16), 2, Options{.callEachGame = 1, .banker = 2}, 0},
        FanCase{"no banker fan with the rotating bank", plainWonPile(16), 2,
                Options{.rotates = 1, .bankerFan = 1, .banker = 2}, 0},
        FanCase{
            "every rule together", kFiveFan, 2,
            Options{
                .rotates = 1, .mainCardFan = 1, .callEachGame = 1, .bankerFan = 1, .round = 2, .banker = 2},
            7},
        FanCase{"five fan without the cap", kFiveFan, 1, {}, 5},
        FanCase{"five fan capped at three", kFiveFan, 1, Options{.capThree = 1}, 3},
        FanCase{"three fan under the cap stay three",
                repeat(maomao, 4) + repeat(futou, 4) + repeat(tianpai, 3), 1, Options{.capThree = 1}, 3},
        FanCase{"two fan under the cap stay two", repeat(maomao, 4) + repeat(futou, 4), 1,
                Options{.capThree = 1}, 2}));

// --- Points ---

struct PointsCase {
    const char* what;
    std::int32_t base;
    int fan;
    std::int32_t points;

    friend void PrintTo(const PointsCase& c, std::ostream* os) { *os << c.what; }
};

class HandPoints : public testing::TestWithParam<PointsCase> {};

TEST_P(HandPoints, AreBaseTimesTwoToTheFanTimesTwo) {
    const auto& c = GetParam();
    EXPECT_EQ(rules::pointsForFan(c.base, c.fan), c.points);
}

// pointsForFan holds results above the int32 range at one below the maximum, and results below it
// at the negative of that value.
constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max() - 1;

// Fan 11 gives 10 * 2048 * 2 = 40960. Base 50 with fan 24 gives 50 * 16777216 * 2 = 1677721600,
// which still fits. Fan 25 would give 3355443200, which is past 2147483647, so it is held at kTop.
INSTANTIATE_TEST_SUITE_P(Cases, HandPoints,
                         testing::Values(PointsCase{"fan 0", 10, 0, 20}, PointsCase{"fan 1", 10, 1, 40},
                                         PointsCase{"fan 3 (the cap)", 10, 3, 160},
                                         PointsCase{"beyond 16 bits", 10, 11, 40960},
                                         PointsCase{"base 50, fan 24: still in range", 50, 24, 1677721600},
                                         PointsCase{"base 50, fan 25: held at the top", 50, 25, kTop},
                                         PointsCase{"base 50, fan 30", 50, 30, kTop},
                                         PointsCase{"base 50, fan 60", 50, 60, kTop},
                                         PointsCase{"negative base held at the bottom", -50, 40, -kTop},
                                         PointsCase{"base 0", 0, 5, 0}));

// --- Booking a won hand ---

struct ScoreCase {
    // fanCells and pointCells are the expected score-table columns 3 and 4 for east, north and
    // west, in that order.
    const char* what;
    int winner;
    Cards won;
    std::int32_t base;
    int loggedIn;
    std::array<std::int32_t, 3> points;  // after the hand, east, north, west (from 100 each)
    std::array<const char*, 3> fanCells;
    std::array<const char*, 3> pointCells;
    Calls calls;

    friend void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.what; }
};

class ScoreHand : public HandFixture, public testing::WithParamInterface<ScoreCase> {};

// East starts with 3 wins, so the wins column must carry earlier wins forward. Column 5 is each
// seat's running total, and column 6 stays empty.
TEST_P(ScoreHand, MovesPointsAndFillsTheTable) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.ruleBasePoints = c.base;
    g.loggedIn = c.loggedIn;
    g.seatWins[seat::east] = 3;
    const auto winner = static_cast<lanvorn::Seat>(c.winner);
    lay(lanvorn::GlobalState::wonPileOf(winner), c.won);

    rules::scoreHand(winner);

    // The three seats start at 100 each in HandFixture, and scoring must only move points between
    // them.
    const std::int32_t sumBefore = 300;
    EXPECT_EQ(std::int64_t{g.seatPoints[seat::east]} + g.seatPoints[seat::north] + g.seatPoints[seat::west],
              sumBefore);
    for (std::size_t s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(g.seatPoints[s], c.points[s - 1]);
        EXPECT_EQ(g.scoreTable[s][3], c.fanCells[s - 1]);
        EXPECT_EQ(g.scoreTable[s][4], c.pointCells[s - 1]);
        EXPECT_EQ(g.scoreTable[s][5], "∑￥:" + std::to_string(c.points[s - 1]));
        // For example, an east win shows 3 + 1 = 4 wins for east, and 0 for the two other seats.
        const int wins = (s == 1 ? 3 : 0) + (static_cast<int>(s) == c.winner ? 1 : 0);
        EXPECT_EQ(g.seatWins[s], wins);
        EXPECT_EQ(g.scoreTable[s][2], std::to_string(wins));
        EXPECT_EQ(g.scoreTable[s][6], "");
    }
    EXPECT_EQ(services.lines(), c.calls);
}

// Two fan: four 猫猫 and three 红九, with single cards beside them.
const Cards kTwoFan =
    repeat(maomao, 4) + repeat(hongjiu, 3) + Cards{futou, hongshi, gaogao, changer, meizi, zhongsan};

// In every case the "status 4" line shows east's total after the hand. East's own win is reported
// as status 3, a computer win as status 0. plainWonPile(17) holds kind 0 three times, yet the
// expected cell is still 无翻. Base 100 with two fan gives 100 * 4 * 2 = 800, so each loser pays 400
// and falls from 100 to -300.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreHand,
    testing::Values(ScoreCase{"east wins, no fan, guest",
                              1,
                              plainWonPile(16),
                              10,
                              0,
                              {120, 90, 90},
                              {"无翻", "", ""},
                              {"￥:20", "￥:-10", "￥:-10"},
                              {"status 3 恭喜您！！您赢了20点！", "status 4 120点"}},
                    ScoreCase{"east wins, logged in: the record is rewritten",
                              1,
                              plainWonPile(16),
                              10,
                              1,
                              {120, 90, 90},
                              {"无翻", "", ""},
                              {"￥:20", "￥:-10", "￥:-10"},
                              {"status 3 恭喜您！！您赢了20点！", "status 4 120点", "record"}},
                    ScoreCase{"north wins 2 fan, 40 points",
                              2,
                              kTwoFan,
                              5,
                              1,
                              {80, 140, 80},
                              {"", "2翻", ""},
                              {"￥:-20", "￥:40", "￥:-20"},
                              {"status 0 北北胜出！   2翻， 收入40点。", "status 4 80点", "record"}},
                    ScoreCase{"west wins no fan, guest",
                              3,
                              plainWonPile(17),
                              10,
                              0,
                              {90, 90, 120},
                              {"", "", "无翻"},
                              {"￥:-10", "￥:-10", "￥:20"},
                              {"status 0 西西胜出！   无翻， 收入20点。", "status 4 90点"}},
                    ScoreCase{"west wins into the red of both losers",
                              3,
                              kTwoFan,
                              100,
                              0,
                              {-300, -300, 900},
                              {"", "", "2翻"},
                              {"￥:-400", "￥:-400", "￥:800"},
                              {"status 0 西西胜出！   2翻， 收入800点。", "status 4 -300点"}}));

// kTwoFan with base 10 gives 10 * 4 * 2 = 80 points. The second call shows that lastHandFan and
// lastHandPoints are overwritten by each hand, not added up.
TEST_F(HandFixture, ScoreHandKeepsTheLastHandsFanAndPoints) {
    auto& g = lanvorn::globals();
    lay(lanvorn::northWon, kTwoFan);
    rules::scoreHand(seat::north);
    EXPECT_EQ(g.lastHandFan, 2);
    EXPECT_EQ(g.lastHandPoints, 80);
    // A second hand won by east: the wins column follows every seat, the fan cell of north is emptied.
    lay(lanvorn::eastWon, plainWonPile(16));
    rules::scoreHand(seat::east);
    EXPECT_EQ(g.scoreTable[seat::east][2], "1");
    EXPECT_EQ(g.scoreTable[seat::north][2], "1");
    EXPECT_EQ(g.scoreTable[seat::west][2], "0");
    EXPECT_EQ(g.scoreTable[seat::north][3], "");
    EXPECT_EQ(g.scoreTable[seat::east][3], "无翻");
    EXPECT_EQ(g.lastHandFan, 0);
    EXPECT_EQ(g.lastHandPoints, 20);
}

// Adding kTop to 2'000'000'000 and subtracting kTop / 2 from -2'000'000'000 would both leave the
// int32 range. The totals are expected to stop at the type's max and min. West's 0 - 1073741823
// fits and is kept as is.
TEST_F(HandFixture, HugeFanWithBaseFiftySaturatesWithoutOverflow) {
    auto& g = lanvorn::globals();
    g.ruleBasePoints = 50;
    g.seatPoints[seat::east] = 2'000'000'000;
    g.seatPoints[seat::north] = -2'000'000'000;
    g.seatPoints[seat::west] = 0;
    // Every kind 0..20 complete: 21 + 7 fan.
    Cards all;
    // Every kind 0..20 four times over gives 84 cards. 28 fan puts 50 * 2^28 * 2 far above the
    // range, so the hand's points are held at kTop.
    for (lanvorn::CardKind k = 0; k < 21; ++k) all = all + repeat(k, 4);
    lay(lanvorn::eastWon, all);
    rules::scoreHand(seat::east);
    EXPECT_EQ(g.lastHandFan, 28);
    EXPECT_EQ(g.lastHandPoints, kTop);
    EXPECT_EQ(g.seatPoints[seat::east], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(g.seatPoints[seat::north], std::numeric_limits<std::int32_t>::min());
    // kTop / 2 = 2147483646 / 2 = 1073741823 is what each loser pays. North's cell 4 shows that
    // full loss even though north's total is clamped.
    EXPECT_EQ(g.seatPoints[seat::west], -kTop / 2);
    EXPECT_EQ(g.scoreTable[seat::east][4], "￥:2147483646");
    EXPECT_EQ(g.scoreTable[seat::north][4], "￥:-1073741823");
    EXPECT_EQ(g.scoreTable[seat::west][5], "∑￥:-1073741823");
}

// --- A computer seat's end of hand ---

struct AnnounceCase {
    // handEnd is cast to rules::HandEnd; the cases use 1 for a win, 2 for a give-up at 15, and 3
    // for a give-up with few cards. seat is 2 (north) or 3 (west).
    const char* what;
    int handEnd;
    int seat;
    int learning;
    Calls calls;

    friend void PrintTo(const AnnounceCase& c, std::ostream* os) { *os << c.what; }
};

class Announce : public HandFixture, public testing::WithParamInterface<AnnounceCase> {};

// The seat's hand holds five cards, which is the count the few-cards message is expected to name.
// Every box must be an OK box with the information icon, so the strict RecordingServices never
// needs a scripted answer.
TEST_P(Announce, TellsAndStartsTheNextHand) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.learningMode = c.learning;
    lay(lanvorn::GlobalState::handPileOf(static_cast<lanvorn::Seat>(c.seat)), weakHand(5));
    rules::announceComputerHandEnd(static_cast<rules::HandEnd>(c.handEnd),
                                   static_cast<lanvorn::Seat>(c.seat));
    EXPECT_EQ(services.lines(), c.calls);
    EXPECT_EQ(g.lastWinnerSeat, c.seat);
    for (const auto& box : services.boxes()) {
        EXPECT_EQ(box.caption, "信息：");
        EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(box.icon, platform::MessageIcon::Information);
    }
}

// A win plays sound 5 and shows the score board, or a box in learning mode. Either give-up plays
// sound 6 and shows a box. Every case ends by starting the next hand.
INSTANTIATE_TEST_SUITE_P(
    Cases, Announce,
    testing::Values(
        AnnounceCase{"north won", 1, 2, 0, {"sound 5", "board", "next"}},
        AnnounceCase{"west won in learning mode", 1, 3, 1, {"sound 5", "box 继续努力，再来一局。", "next"}},
        AnnounceCase{
            "north gave up at 15", 2, 2, 0, {"sound 6", "box 北北摆牌够15张。北北放弃本局！", "next"}},
        AnnounceCase{"west gave up with few cards",
                     3,
                     3,
                     0,
                     {"sound 6", "box 西西打牌只剩下5张。西西放弃本局！", "next"}}));

// handNotCounted and lastWinner are the values the globals must hold after handleNoLead.
struct NoLeadCase {
    const char* what;
    int seat;
    Cards won;
    int handSize;
    int learning;
    Calls calls;
    int handNotCounted;
    int lastWinner;

    friend void PrintTo(const NoLeadCase& c, std::ostream* os) { *os << c.what; }
};

class NoLead : public HandFixture, public testing::WithParamInterface<NoLeadCase> {};

// lastWinnerSeat starts at 7, which is no seat, so the check shows whether handleNoLead set it or
// left it alone. Turning the few-cards rule off decides which branch a short hand takes.
TEST_P(NoLead, EndsTheHandForTheSeat) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.learningMode = c.learning;
    g.ruleGiveUpFewCards = 0;
    g.lastWinnerSeat = 7;
    const auto seat = static_cast<lanvorn::Seat>(c.seat);
    lay(lanvorn::GlobalState::wonPileOf(seat), c.won);
    lay(lanvorn::GlobalState::handPileOf(seat), weakHand(c.handSize));
    rules::handleNoLead(seat);
    EXPECT_EQ(services.lines(), c.calls);
    EXPECT_EQ(g.handNotCounted, c.handNotCounted);
    EXPECT_EQ(g.lastWinnerSeat, c.lastWinner);
}

// With 16 won cards the seat is scored as the winner. With 15 it gives up. With 12 won and 7 cards
// it gives up even with the few-cards rule off. With 12 won and 10 cards the hand is dealt anew:
// handNotCounted becomes 1 and lastWinnerSeat stays 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoLead,
    testing::Values(NoLeadCase{"north at the win point: scored, not revealed",
                               2,
                               plainWonPile(16),
                               9,
                               0,
                               {"status 0 北北胜出！   无翻， 收入20点。", "status 4 90点", "sound 5",
                                "board", "next"},
                               0,
                               2},
                    NoLeadCase{"west at the win point in learning mode",
                               3,
                               plainWonPile(16),
                               9,
                               1,
                               {"sound 5", "box 继续努力，再来一局。", "next"},
                               0,
                               3},
                    NoLeadCase{"north at 15 won",
                               2,
                               plainWonPile(15),
                               9,
                               0,
                               {"sound 6", "box 北北摆牌够15张。北北放弃本局！", "next"},
                               0,
                               2},
                    NoLeadCase{"west with 7 cards, few-cards rule off",
                               3,
                               plainWonPile(12),
                               7,
                               0,
                               {"sound 6", "box 西西打牌只剩下7张。西西放弃本局！", "next"},
                               0,
                               3},
                    NoLeadCase{"north with 10 cards and 12 won: hand dealt anew, not counted",
                               2,
                               plainWonPile(12),
                               10,
                               0,
                               {"status 0 北北没有找到出牌的方法。",
                                "box 北北没有找到合适的出牌方法，\r\n放弃本局重新开始！", "next"},
                               1,
                               7}));

}  // namespace

namespace {

// A record that cannot be written is told after the hand's own texts; the points stay.
TEST_F(HandFixture, AFailedRecordWriteIsToldAndThePointsStay) {
    auto& g = lanvorn::globals();
    g.loggedIn = 1;
    services.recordWriteSucceeds = false;
    lay(lanvorn::eastWon, plainWonPile(16));
    rules::scoreHand(seat::east);
    // ASSERT stops the test here, so back() is never called on an empty call list.
    ASSERT_FALSE(services.calls.empty());
    const rules::ServiceCall& last = services.calls.back();
    EXPECT_EQ(last.what, rules::ServiceCall::Kind::messageBox);
    EXPECT_EQ(last.text, "无法保存玩家记录，本局的积分没有保存！");
    EXPECT_EQ(last.icon, platform::MessageIcon::Warning);
    // 100 + 20 for a no-fan win at base 10: the failed write leaves the booked points in place.
    EXPECT_EQ(g.seatPoints[seat::east], 120);
    // The guest writes nothing and so is told nothing.
    g.loggedIn = 0;
    services.calls.clear();
    // Scoring the same pile again books another 20 points, but with loggedIn 0 no record is
    // written and no box appears.
    rules::scoreHand(seat::east);
    EXPECT_TRUE(services.callsOf(rules::ServiceCall::Kind::messageBox).empty());
}

}  // namespace
