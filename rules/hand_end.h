// The end of a hand: after every trick a seat takes (and before a computer seat leads) the
// trick flow asks whether the hand ends for that seat: it has won, or it gives up at exactly
// 15 won cards or with few cards left in its hand. The human answers the give-up offers and
// the play-on question himself; a computer seat decides with decideTakeWin.
#pragma once

#include <cstdint>
#include <span>

#include "rules/card_model.h"

namespace rules {

// How a hand ends for a seat.
using HandEnd = std::int16_t;
namespace hand_end {
inline constexpr HandEnd playOn = 0;          // the hand goes on
inline constexpr HandEnd won = 1;             // the seat reached the win point and takes the win
inline constexpr HandEnd gaveUpAt15 = 2;      // the seat gives up with exactly 15 won cards
inline constexpr HandEnd gaveUpFewCards = 3;  // the seat gives up with 8 or fewer cards in its hand
}  // namespace hand_end

// Tests whether the hand ends for `seat` (1..3) after it took a trick. wonKinds and handKinds
// are that seat's won pile and hand; marks are used only for a computer seat. A win is scored
// here (outside learning mode) and the computer hands are revealed; a human's Yes to a give-up
// offer is carried out here too (give-up sound, next hand). A computer seat's non-zero result
// is announced by the caller (announceComputerHandEnd).
HandEnd checkHandEnd(Seat seat, std::span<const CardKind> wonKinds, std::span<const CardKind> handKinds,
                     const PlanMarks& marks);

// 1 to end the hand now (take the win, or give up at a give-up point), 0 to play on.
// For the human this asks the play-on question when he holds a set; a computer seat plays on
// while it holds a set (then playOnForFan is 1), a top card or a play marked high enough.
int decideTakeWin(const KindHistogram& handHistogram, const PlanMarks& marks, Seat seat);

// 1 when the hand holds a set worth playing on for: a kind 0..15 four times, or 和牌, 一四,
// 人牌, 叫鸡 or 地牌 three or more times.
bool holdsFanSet(const KindHistogram& handHistogram);

// The praise words of the play-on question, 1..4.
const char* praiseWord(int pick);

}  // namespace rules
