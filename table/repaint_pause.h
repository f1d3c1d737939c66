// The program's pause: whatever the table has marked for repainting is painted first, then the
// program sleeps without handling any input or timer, so a move the player is meant to see
// shows before the wait.
#pragma once

namespace table {

void pauseWithRepaint(int milliseconds);

}  // namespace table
