// Background music rendered by one fluidsynth synthesiser, kept for the program's life, into
// SDL2_mixer's music stream. SDL2_mixer's own MIDI music makes a new synthesiser for every tune
// and loads the whole SoundFont into it, with settings nobody can change. This one reads the
// SoundFont's directory once and gives the synthesiser, for each tune, a SoundFont cut down to
// the instruments that tune plays: a whole General MIDI set costs several megabytes of the
// synthesiser's structures even where its samples are loaded only on demand.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sound_font.h"

// fluidsynth's types, declared here so the header does not pull in fluidsynth.
struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace platform {

struct FluidCalls;

class MidiSynth {
  public:
    // Opens the library, makes the synthesiser and reads the SoundFont's directory: slow, so not
    // on the GUI thread. nullptr when any of it fails, or when the stream is not 16-bit samples.
    static std::unique_ptr<MidiSynth> create(const std::string& library, const std::string& soundFont,
                                             int sampleRate, int channels, bool sixteenBit);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Loads the instruments a standard MIDI file plays, ready for start(); render() may run
    // meanwhile (this takes a while). False when they cannot be loaded.
    bool prepare(std::string_view tune);
    // Starts the tune prepared last, played once, in place of any tune before, whose instruments
    // are let go. The caller makes sure that render() does not run meanwhile. False when the
    // synthesiser refuses the tune.
    bool start(std::string_view tune);
    // Ends the tune and silences every voice. As for start(), render() must not run meanwhile.
    void stop();
    // True from start() until the tune has played to its end or is stopped.
    bool playing() const { return playing_; }

    // On the audio thread: writes `length` bytes of interleaved 16-bit frames over `stream`.
    // Returns true once, on the call in which the tune reached its end.
    bool render(std::uint8_t* stream, int length);

  private:
    MidiSynth() = default;

    std::unique_ptr<FluidCalls> calls_;
    std::optional<SoundFontIndex> soundFont_;
    int preparedFont_ = -1;  // the synthesiser's id of each cut-down SoundFont, -1 for none
    int playingFont_ = -1;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    int channels_ = 2;
    std::atomic<bool> playing_{false};
    // Rendered stereo, before it is laid out for the stream; kept here so the audio thread
    // never allocates.
    static constexpr int kBlockFrames = 512;
    std::array<std::int16_t, 2 * kBlockFrames> block_{};
};

}  // namespace platform
