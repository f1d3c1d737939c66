// Arranging the dealt hands: each sorted high to low, east's turned face up in that order, the
// cards of kinds 19 and 20 laid face up on their owner's won pile (they count as won from the
// start), the gaps closed, and the won counts shown on the seats' LED pairs.
#pragma once

namespace table {

// 1 when the hands were arranged; 0 when a hand did not hold 28 cards: the hand is then not
// counted and the next one has been started already.
int arrangeHands();

}  // namespace table
