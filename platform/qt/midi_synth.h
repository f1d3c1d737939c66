// Background music rendered by one fluidsynth synthesiser, kept for the program's life, into
// SDL2_mixer's music stream. SDL2_mixer's own MIDI music makes a new synthesiser for every tune
// and loads the whole SoundFont into it, with settings nobody can change; this one loads the
// SoundFont once and only the samples its tunes use.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// fluidsynth's types, declared here so the header does not pull in fluidsynth.
struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace platform {

struct FluidCalls;

class MidiSynth {
  public:
    // Opens the library, makes the synthesiser and loads the SoundFont: slow, so not on the GUI
    // thread. nullptr when any of it fails, or when the stream is not 16-bit samples.
    static std::unique_ptr<MidiSynth> create(const std::string& library, const std::string& soundFont,
                                             int sampleRate, int channels, bool sixteenBit);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Starts a standard MIDI file, played once, in place of any tune before. The caller makes sure
    // that render() does not run meanwhile. False when the synthesiser refuses the tune.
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
