// The trick flow between the human (east) and the two computer seats: the settling of a trick
// (the standing set to its owner's won pile, beaten sets face down to the beaten pile), the
// computer lead that follows a computer's trick, and the human's turn. The human's own actions
// (card clicks, 出牌按钮, 过牌, 提示, card tips) are the handlers of main_window_handlers.h.
#pragma once

#include <string>

#include "state/game_types.h"

namespace table {

// Where won and beaten cards lie (pixels of the client area).
inline constexpr int kEastWonLeft = 575;
inline constexpr int kEastWonTop = 80;
inline constexpr int kNorthWonLeft = 150;
inline constexpr int kNorthWonTop = 63;
inline constexpr int kWestWonLeft = 63;
inline constexpr int kWestWonTop = 80;
inline constexpr int kWonStep = 10;
inline constexpr int kBeatenLeft = 120;
inline constexpr int kBeatenStep = 6;
inline constexpr int kBeatenAboveClothBottom = 56;  // the beaten row's top, from the cloth's bottom
inline constexpr int kBeatenWidth = 180;
inline constexpr int kBeatenHeight = 54;

// Moves the seat's table cards onto its won pile (1 east, 2 north, 3 west); east then has the
// lead. Always 1.
int takeTrick(lanvorn::Seat seat);

// Moves the seat's table cards face down onto the beaten pile. Always 1.
int moveToBeatenPile(lanvorn::Seat seat);

// Gives the human his turn: 出牌按钮, 过牌 and 提示 shown, 过牌 only when he answers,
// 出牌按钮 disabled until a card is selected. Told to lead with no cards left, he cannot play
// anything: the hand ends as an empty-handed lead does and the next hand starts.
void enableHumanTurn(int humanLeads);

// A computer seat (2 or 3) that took the trick: its end test, then its lead, west's answer to
// north, and the human's turn. 1 when the human's turn began, 0 when the hand ended.
int playComputerTurn(lanvorn::Seat seat);

// The name of kinds 0..18; empty for any other value.
std::string cardKindName(lanvorn::CardKind kind);

// East took the trick: his end test, and the next hand when he won; with the hand going on and
// no cards left to lead, the empty-handed lead.
void testEastHandEnd();

// Sets leaderSeat and has the computer seat lead (playComputerTurn).
void computerLeads(lanvorn::Seat seat);

// A computer seat answers the set on `answered`'s table pile; a pass is narrated in pane 0.
// True when it beat.
bool computerAnswers(lanvorn::Seat seat, lanvorn::Seat answered);

}  // namespace table
