// Putting cards on the table: a seat's play moves from its hand to its table pile (east's
// selection, or a computer seat's cards of one kind), or, for the hint, the suggested cards are
// selected in east's hand. The hand then closes up.
#pragma once

#include "state/game_types.h"

namespace table {

// Where played and selected cards stand (pixels of the client area).
inline constexpr int kEastTableLeft = 520;
inline constexpr int kWestTableLeft = 120;
inline constexpr int kSideTableTop = 140;  // east's and west's first table card
inline constexpr int kNorthTableLeft = 190;
inline constexpr int kNorthTableTop = 120;
inline constexpr int kTableStep = 10;       // between two cards of one table pile
inline constexpr int kSelectionShift = 24;  // a selected card stands this far left of the hand

// Seat 1: east's selection (eastTable) is played, kind and count unused. Seats 2 and 3: count
// cards of kind leave the seat's hand; asked for more than the hand holds, it plays what there
// is. Seat 4: count cards of kind in east's hand become his selection. One cardMoveDelay pause
// per card placed or selected.
void executePlay(lanvorn::CardKind kind, int count, lanvorn::Seat seat);

// Closes up a seat's hand (1 east, 2 north, 3 west) by the number of cards it holds.
void relayoutHand(lanvorn::Seat seat);

}  // namespace table
