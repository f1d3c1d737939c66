// Puts the rules, password and top-up windows behind the table's hooks.
#pragma once

namespace players {

void installSettingsOpeners();

}  // namespace players
