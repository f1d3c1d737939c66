// Learning mode: the computer players' hands lie face up and the hand is neither scored nor
// counted. The menu switches it (at most three times a run); the login may start a player in it.
#pragma once

namespace table {

// Turns the north and west hands face up, 10 pixels apart (also at the end of a won hand).
void revealComputerHands();
// Turns them face down again, 8 pixels apart.
void hideComputerHands();

// The handler of 学习模式(&V) is toggleLearningMode (main_window_handlers.h).

}  // namespace table
