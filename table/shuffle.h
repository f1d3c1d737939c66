// The shuffle that begins every hand: a new deck of 84 cards in a random order, laid face down
// on the table as 84 new card controls, announced in the shuffle notice.
#pragma once

#include <vector>

#include "state/game_types.h"

namespace table {

// The 84 kinds of a new deck after the shuffle's swaps (reseeds the generator first). Built as
// kinds 0..20 four times over; then 420 swaps of two positions each drawn as 1..10000 modulo 85,
// drawn again while 0.
std::vector<lanvorn::CardKind> shuffledDeckKinds();

// Shuffles and lays out the deck. With a bank call due it ends with 叫庄 shown and enabled and
// the notice still open (the click on 叫庄 goes on); otherwise the notice closes after its pause
// and the caller deals next. Disables 新游戏, 学习模式 and 登录 until play starts.
void shuffleDeck(bool bankCallDue);

}  // namespace table
