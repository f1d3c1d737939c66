// The table reset that begins every hand: the last hand's card controls go, every pile is
// emptied and the computer players' working values start again from zero. Each reset starts a
// new hand number, so a flow that may have started the next hand can tell (HandWatch).
#pragma once

#include <cstdint>

namespace table {

// Clears the computer-play and deal values, destroys the controls of every pile that owns
// controls (each control once, also a selection that stands in east's hand and pile 7 at the
// same time), empties all eleven piles, stops the three slide timers and advances the hand
// number. Returns how many controls it destroyed.
int clearTable();

// Notes the hand in play when made; replaced() tells whether a reset has run since, that is,
// whether something called in between started another hand. Nothing may then act on the
// hand it noted.
class HandWatch {
  public:
    HandWatch();
    bool replaced() const;

  private:
    std::uint32_t hand_;
};

}  // namespace table
