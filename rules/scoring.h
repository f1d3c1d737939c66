// Fan and points of a won hand, the score table and the hand-end announcements of the
// computer seats. The winner's won pile is counted into fan (翻), the fan into points, and the
// points move from the two losers (half each) to the winner.
#pragma once

#include <cstdint>
#include <string>

#include "rules/card_model.h"
#include "rules/hand_end.h"

namespace rules {

// The fan of a won pile for the winning seat, with the rule options of the global state
// (main-card fan, banker fan, cap at three).
int countFan(const KindHistogram& wonHistogram, Seat winner);

// basePoints x 2^fan x 2, truncated; kept inside the 32-bit range and even, so that the two
// losers' halves always add up to the winner's gain.
std::int32_t pointsForFan(std::int32_t basePoints, int fan);

// The score-table texts.
std::string fanText(int fan);                    // "无翻", or "2翻"
std::string pointsText(std::int64_t points);     // "￥:40", "￥:-20"
std::string totalText(std::int32_t seatPoints);  // "∑￥:868"

// Counts and books the hand won by `seat` (1..3): fan and points, the seats' points and wins,
// the score table, the narration, and the player record of a logged-in player.
void scoreHand(Seat seat);

// A computer seat (2 or 3) found no lead: it has won, gives up, or the hand is dealt anew
// without being counted.
void handleNoLead(Seat seat);

// Tells the human that computer seat `seat` won (handEnd 1) or gave up (2, 3), then starts the
// next hand.
void announceComputerHandEnd(HandEnd handEnd, Seat seat);

}  // namespace rules
