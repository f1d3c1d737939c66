// Dealing the deck: one card at a time from the front of the deck, starting with the banker and
// going round east, north, west until each seat holds 28 cards; either all at once inside one
// handler, or one card per tick of 发牌 with each card sliding to its seat on a 4 ms timer of its
// own. The tick handlers dealTimerTick and slideCardTo{East,North,West} are declared with the
// window's other handlers (main_window_handlers.h).
#pragma once

namespace table {

// The deal at once; ends with the start of play.
void dealAllCards();
// The animated deal: starts 发牌 with dealInterval (an interval of 0 leaves it stopped).
void startAnimatedDeal();

// Gives the card being dealt (dealtCard, dealtCardKind) to the seat in bankerSeat and moves the
// cursor on to the next seat.
void dealNextCard();
// Each takes the card being dealt into its seat's hand; the result is 1 (the card was taken).
int dealToEast();
int dealToNorth();
int dealToWest();

// Runs each card still sliding (发东家, 发北家, 发西家) to the end of its slide and stops the
// three slide timers.
void finishSlides();
// Stops all four deal timers (发牌 too), for a new game or a login that interrupts the deal.
void stopDealTimers();
// Whether 发牌 runs.
bool dealTimerRunning();

}  // namespace table
