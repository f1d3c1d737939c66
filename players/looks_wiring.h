// Connects the table's openers of the appearance dialog, the sound dialog, the calendar and the
// about box to those windows. The program calls it once at start.
#pragma once

namespace players {

void installLooksOpeners();

}  // namespace players
