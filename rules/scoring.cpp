// Fan and points, the score table, and the computer seats' hand-end announcements.
#include "rules/scoring.h"

#include <array>
#include <cmath>
#include <limits>

#include "rules/game_services.h"
#include "state/global_state.h"

namespace rules {

using lanvorn::globals;

namespace {

// The largest even 32-bit value: a hand's points stay even so that they split into halves.
constexpr std::int64_t kMaxHandPoints = std::numeric_limits<std::int32_t>::max() - 1;
// Shown as a warning when a logged-in player's record cannot be written; the hand's points stay in
// memory.
constexpr const char* kRecordNotSaved = "无法保存玩家记录，本局的积分没有保存！";

// The main card of each round of the rotating bank: 天牌圈, 地牌圈, 人牌圈, 和牌圈.
CardKind mainCardOfRound(std::int32_t round) {
    // Round 0 (no game) and any other value give -1, which countFan reads as no main card.
    switch (round) {
        case 1:
            return kind::tianpai;
        case 2:
            return kind::dipai;
        case 3:
            return kind::renpai;
        case 4:
            return kind::hepai;
        default:
            return -1;
    }
}

int cardsInHand(Seat seat) {
    return static_cast<int>(globals().pile(lanvorn::GlobalState::handPileOf(seat)).size());
}
int cardsWon(Seat seat) {
    return static_cast<int>(globals().pile(lanvorn::GlobalState::wonPileOf(seat)).size());
}

void tellHuman(const std::string& text) {
    services().messageBox(text, platform::kDefaultCaption, platform::MessageButtons::Ok,
                          platform::MessageIcon::Information);
}

}  // namespace

// Each kind with all four cards gives one fan, and each of the seven listed kinds with three or
// more gives one more, so four 天牌 count twice: four 天牌 plus three 地牌 give 3 fan. ruleNoFanCap is
// not read here.
int countFan(const KindHistogram& h, Seat winner) {
    const auto& g = globals();
    int fan = 0;
    for (CardKind k = 0; k < lanvorn::kKindCount; ++k)
        if (countOf(h, k) == 4) ++fan;
    for (CardKind k :
         {kind::yisi, kind::jiaoji, kind::hongjiu, kind::hepai, kind::renpai, kind::dipai, kind::tianpai})
        if (countOf(h, k) >= 3) ++fan;
    // The main-card fan needs both options, and the round must map to a card; with four 天牌 in 天牌圈
    // that is a third fan for the same kind.
    if (g.ruleMainCardFan == 1 && g.ruleBankRotates == 1) {
        const CardKind mainCard = mainCardOfRound(g.currentRound);
        if (mainCard >= 0 && countOf(h, mainCard) >= 3) ++fan;
    }
    // The banker fan counts only when the bank is called each game, the banker-fan rule is on and
    // the winner is the banker.
    if (g.ruleCallBankEachGame == 1 && g.ruleBankerFan == 1 && winner == g.bankerSeat) ++fan;
    if (g.ruleFanCapThree == 1 && fan > 3) fan = 3;
    return fan;
}

// Example: base 10 and fan 2 give 10 x 4 x 2 = 80. A NaN fails both comparisons and returns the
// upper bound; both bounds are even.
std::int32_t pointsForFan(std::int32_t basePoints, int fan) {
    // In floating point: a large uncapped fan with high base points leaves the 32-bit range.
    const double exact = std::trunc(static_cast<double>(basePoints) * std::pow(2.0, fan) * 2.0);
    if (!(exact < static_cast<double>(kMaxHandPoints))) return static_cast<std::int32_t>(kMaxHandPoints);
    if (!(exact > static_cast<double>(-kMaxHandPoints))) return static_cast<std::int32_t>(-kMaxHandPoints);
    return static_cast<std::int32_t>(exact);
}

std::string fanText(int fan) { return fan == 0 ? std::string("无翻") : std::to_string(fan) + "翻"; }
std::string pointsText(std::int64_t points) { return "￥:" + std::to_string(points); }
std::string totalText(std::int32_t seatPoints) { return "∑￥:" + std::to_string(seatPoints); }

void scoreHand(Seat seat) {
    auto& g = globals();
    // The losers are the two other seats; any seat other than east or north is handled as west.
    const std::array<Seat, 2> losers =
        seat == seat::east ? std::array<Seat, 2>{seat::north, seat::west}
                           : (seat == seat::north ? std::array<Seat, 2>{seat::east, seat::west}
                                                  : std::array<Seat, 2>{seat::east, seat::north});

    const KindHistogram won = buildKindHistogram(g.pile(lanvorn::GlobalState::wonPileOf(seat)).kinds);
    const int fan = countFan(won, seat);
    g.lastHandFan = static_cast<std::int16_t>(fan);
    const std::int32_t points = pointsForFan(g.ruleBasePoints, fan);
    g.lastHandPoints = points;
    // Points are even, so the two halves add up to exactly the gain: 80 points cost each loser 40.
    const std::int32_t half = points / 2;

    // The row is the seat, so seat must be 1..3. Column 3 holds the fan, 4 the hand's points, 5
    // the running total and 2 the wins.
    const auto row = static_cast<std::size_t>(seat);
    auto& table = g.scoreTable;
    table[row][3] = fanText(fan);
    table[row][4] = pointsText(points);
    // addPoints saturates at the 32-bit range instead of wrapping.
    g.seatPoints[row] = lanvorn::addPoints(g.seatPoints[row], points);
    g.seatWins[row] = static_cast<std::int16_t>(g.seatWins[row] + 1);
    table[row][5] = totalText(g.seatPoints[row]);

    for (Seat loser : losers) {
        const auto r = static_cast<std::size_t>(loser);
        // A loser's fan cell is emptied, so only the winner's row shows a fan.
        table[r][3].clear();
        table[r][4] = pointsText(-std::int64_t{half});
        g.seatPoints[r] = lanvorn::addPoints(g.seatPoints[r], -std::int64_t{half});
        table[r][5] = totalText(g.seatPoints[r]);
    }

    if (seat == seat::east) {
        services().showStatusText(pane::humanMessages, "恭喜您！！您赢了" + std::to_string(points) + "点！");
    } else {
        services().showStatusText(pane::narration, g.seatName(seat) + "胜出！   " + table[row][3] +
                                                       "， 收入" + std::to_string(points) + "点。");
    }
    // The own-points pane always shows east's total, whoever won.
    services().showStatusText(pane::ownPoints, std::to_string(g.seatPoints[seat::east]) + "点");

    // All three wins cells are rewritten, not only the winner's.
    for (std::size_t r = 1; r <= 3; ++r) table[r][2] = std::to_string(g.seatWins[r]);

    // The guest's points are never stored. A failed write is told; the points stay in memory
    // and the next write tries again.
    if (g.loggedIn == 1 && !services().writePlayerRecord()) {
        services().messageBox(kRecordNotSaved, platform::kDefaultCaption, platform::MessageButtons::Ok,
                              platform::MessageIcon::Warning);
    }
}

void handleNoLead(Seat seat) {
    auto& g = globals();
    const std::string& name = g.seatName(seat);
    const int won = cardsWon(seat);
    const int hand = cardsInHand(seat);

    // The order decides: a win is tested first, then exactly 15 won cards, then eight or fewer
    // cards in hand. With 15 won cards below the win point the seat gives up at 15 even with few
    // cards in hand.
    if (won >= g.wonCardsToWin) {
        // In learning mode the win is announced but not scored.
        if (g.learningMode != 1) scoreHand(seat);
        announceComputerHandEnd(hand_end::won, seat);
        return;
    }
    if (won == 15) {
        announceComputerHandEnd(hand_end::gaveUpAt15, seat);
        return;
    }
    if (hand <= 8) {
        announceComputerHandEnd(hand_end::gaveUpFewCards, seat);
        return;
    }
    services().showStatusText(pane::narration, name + "没有找到出牌的方法。");
    tellHuman(name + "没有找到合适的出牌方法，\r\n放弃本局重新开始！");
    // The hand is marked as not counted before the next one starts.
    g.handNotCounted = 1;
    services().startNextGame();
}

void announceComputerHandEnd(HandEnd handEnd, Seat seat) {
    auto& g = globals();
    const std::string& name = g.seatName(seat);
    const int n = cardsInHand(seat);

    if (handEnd == hand_end::gaveUpFewCards) {
        services().playSoundEffect(sound::handGivenUp);
        tellHuman(name + "打牌只剩下" + std::to_string(n) + "张。" + name + "放弃本局！");
        // A give-up still records the seat as the last winner, as a win does.
        g.lastWinnerSeat = seat;
    } else if (handEnd == hand_end::gaveUpAt15) {
        services().playSoundEffect(sound::handGivenUp);
        tellHuman(name + "摆牌够15张。" + name + "放弃本局！");
        g.lastWinnerSeat = seat;
    } else if (handEnd == hand_end::won) {
        services().playSoundEffect(sound::handWon);
        g.lastWinnerSeat = seat;
        if (g.learningMode != 1)
            services().showScoreBoard();
        else
            tellHuman("继续努力，再来一局。");
    }
    // Runs for every handEnd value, including one that matches none of the branches above, which
    // then neither plays a sound nor sets the last winner.
    services().startNextGame();
}

}  // namespace rules
