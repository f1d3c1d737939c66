// The start of play once the deck is empty: the deck's counter goes, the hands are arranged,
// the menus come back, then the give-up rule (炒牌) and the banker's first lead, which belong to
// the game sequence.
#pragma once

#include <functional>

namespace table {

// Called by the deal's last step (at once, or the closing tick of 发牌).
void startPlayAfterDeal();

// The game sequence's steps of the start of play. applyGiveUpRule: the 炒牌 step, true when the
// hand goes on (no seat gave up; a seat that gives up has started the next hand). leadFirstTrick:
// the banker's first lead.
bool applyGiveUpRule();
void leadFirstTrick();

// The two steps as the start of play runs them; tests may put stand-ins here (restore with {}).
struct PlayOpening {
    std::function<bool()> giveUpRule = applyGiveUpRule;
    std::function<void()> firstLead = leadFirstTrick;
};
PlayOpening& playOpening();

}  // namespace table
