// The sequence of hands (局) and rounds (圈): a new game from the menu, logging in again during a
// game, the end of the start of play (the give-up of a hand without a main card, the banker's
// first lead), the step to the next hand with the bank passed or called anew, and the rounds.
#pragma once

namespace table {

// 新游戏: asks first when a game runs, then starts at the first round with a bank call.
void startNewGame();
// 登录: asks first when a game runs, then the login and a new game.
void logInAgain();
// Clears the table and starts the next hand: counted unless not counted, bank called anew or
// passed, rounds advanced (after the fourth the player is asked whether to go on).
void startNextGame();
// The next round (rotating bank only): 天牌圈 -> 地牌圈 -> 人牌圈 -> 和牌圈 -> 天牌圈.
void advanceRound();

// The name of a round 1..4; empty for any other value.
const char* roundNameOf(int round);

}  // namespace table
