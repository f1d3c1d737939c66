// A look at a MIDI file before anything plays it: the tune list is the player's own folder, so a
// damaged or foreign file must be refused at once rather than handed to a synthesiser.
#pragma once

#include <string_view>

namespace platform {

// The standard MIDI file in `bytes` (bare, or the data of a RIFF RMID wrapper), when its header
// and every event of its tracks read cleanly; empty otherwise.
std::string_view standardMidiFile(std::string_view bytes);

}  // namespace platform
