// Everything the rule engine does to the table, the status bar, the sounds, message boxes, the
// score board, the next hand and the player record goes through this one interface. The table
// implements it with widgets; HeadlessServices (for tests and the headless driver) works on
// the piles' kind arrays of the global state alone.
#pragma once

#include <string>

#include "platform/prompter.h"
#include "state/game_types.h"

namespace rules {

// The panes of the status bar, counted from 0 as the table lays them out.
namespace pane {
enum : int {
    narration = 0,  // the game's narration and general messages
    loggedInIcon,   // player or guest
    playerName,     // the player's name, or "not logged in"
    humanMessages,  // messages and prompts to the human
    ownPoints,      // the human's points
    cardsLeft,      // cards left in east's hand
};
inline constexpr int kCount = 6;
}  // namespace pane

// The sound effects 1..9; each has its own switch in the player's profile.
namespace sound {
enum : int {
    selectCard = 1,  // a card of the human's hand is selected
    playCards,       // the human plays his selection
    eastTakes,       // the human's set stands and takes the trick
    eastBeaten,      // the human's cards are beaten
    handWon,         // a hand is won
    handGivenUp,     // a hand is given up
    takeBack,        // a selected card is taken back
    humanToPlay,     // a computer seat has played and the human is to play
    programEnd,      // the program is about to close
};
inline constexpr int kCount = 9;
}  // namespace sound

class GameServices {
  public:
    virtual ~GameServices() = default;

    // Moves `count` cards of `kind` from the seat's hand to its table pile (seat 2 or 3, or 1
    // for the human); for seat 4 only selects the suggested cards in the human's hand.
    virtual void executePlay(lanvorn::CardKind kind, int count, lanvorn::Seat seat) = 0;
    // Clears the table, counts the game, passes or calls the bank, and deals the next hand.
    virtual void startNextGame() = 0;
    // Writes a text into a status-bar pane (0 narration .. 5 cards left).
    virtual void showStatusText(int panel, const std::string& text) = 0;
    // Plays sound effect 1..9 when sound effects and that effect are switched on.
    virtual void playSoundEffect(int effect) = 0;
    // Turns the computer players' cards face up.
    virtual void revealComputerHands() = 0;
    // Shows the score board modally.
    virtual void showScoreBoard() = 0;
    // A message box; returns the button pressed.
    virtual platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                               platform::MessageButtons buttons,
                                               platform::MessageIcon icon) = 0;
    // Rewrites the logged-in player's record from the account globals (name, password, points);
    // false when it could not be written.
    virtual bool writePlayerRecord() = 0;
};

// The services in use. Installed by the table at start-up, or by a test.
GameServices& services();
GameServices* setServices(GameServices* s);

}  // namespace rules
