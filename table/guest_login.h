// The login that stands in until the login window exists: the guest plays with the guest's
// defaults (his name, the two computer players' default nicknames, 10 points a seat, the
// profile's default rules with base points 10, every sound effect on, card back 23).
#pragma once

namespace table {

class MainWindow;

void applyStandInGuestLogin(MainWindow& window);

}  // namespace table
