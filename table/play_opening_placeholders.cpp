// Placeholders for the game sequence's steps of the start of play until they are built: no seat
// gives up and nobody leads.
#include "table/start_of_play.h"

namespace table {

bool applyGiveUpRule() { return true; }
void leadFirstTrick() {}

}  // namespace table
