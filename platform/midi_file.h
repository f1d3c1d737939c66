// A look at a MIDI file before anything plays it: the tune list is the player's own folder, so a
// damaged or foreign file must be refused at once rather than handed to a synthesiser.
#pragma once

#include <set>
#include <string_view>

namespace platform {

// The standard MIDI file in `bytes` (bare, or the data of a RIFF RMID wrapper), when its header
// and every event of its tracks read cleanly; empty otherwise.
std::string_view standardMidiFile(std::string_view bytes);

// The instruments a tune (as standardMidiFile gives it) plays: the programs of its melodic
// channels and the drum kits of its percussion channel (the tenth), with program 0 where notes
// sound before any program change. Channels without notes need nothing.
struct MidiInstruments {
    std::set<int> programs;
    std::set<int> drumKits;
};
MidiInstruments midiInstruments(std::string_view tune);

}  // namespace platform
