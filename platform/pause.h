// A pause of some milliseconds that does not process events: the computer's thinking time and
// the pause per moved card. The table installs one that repaints first; tests install one that
// only records the delay.
#pragma once

#include <functional>

namespace platform {

using PauseHandler = std::function<void(int milliseconds)>;

// Pauses through the installed handler (by default a plain sleep). Non-positive delays return at once.
void pause(int milliseconds);

// Installs a handler; an empty one restores the plain sleep. Returns the previous handler.
PauseHandler setPauseHandler(PauseHandler handler);

}  // namespace platform
