// MIDI files from the player's music folder: a damaged file is refused, a taken one is taken again
// as it is, and the instruments read from it are real programs; nothing crashes.
#include "fuzz/fuzz_input.h"
#include "platform/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view tune = platform::standardMidiFile(bytes);
    if (tune.empty()) return 0;
    fuzz::check(tune.data() >= bytes.data() && tune.data() + tune.size() <= bytes.data() + bytes.size(),
                "the tune lies outside the file");
    fuzz::check(platform::standardMidiFile(tune) == tune, "a taken tune is not taken again");
    const platform::MidiInstruments used = platform::midiInstruments(tune);
    for (const auto* programs : {&used.programs, &used.drumKits})
        for (const int program : *programs) fuzz::check(program >= 0 && program < 128, "no such program");
    return 0;
}
