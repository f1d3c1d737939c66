// Puts the players' login, score board and record writer behind the table's hooks.
#pragma once

#include <string>

namespace players {

// Reads the record pass phrase (deploy.ini in the program folder; a missing or malformed one
// ends the program) and installs the hooks. False when the program was ended.
bool installAccountHooks(const std::string& programFolder);

}  // namespace players
