// Calling the bank: the click on 叫庄 shows one random card face for a moment, the kind shown
// makes its seat the banker, and the deal begins. Also the table's caption for the game in hand.
#pragma once

#include <string>

#include "state/game_types.h"

namespace table {

// callTheBank, the click handler of 叫庄 (main_window_handlers.h), works once per game
// (bankCallGuard): it draws the banker and deals.

// The seat that a card kind drawn at the bank call makes the banker.
lanvorn::Seat bankerForKind(lanvorn::CardKind kind);

// The caption for the game in hand: the round and its game number with the rotating bank,
// otherwise the count of games since 新游戏.
std::string gameCaption();
// Writes gameCaption() into the main window's title.
void showGameCaption();

}  // namespace table
