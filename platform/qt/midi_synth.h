// Background music rendered by one fluidsynth synthesiser, kept for the program's life, into
// SDL2_mixer's music stream. SDL2_mixer's own MIDI music makes a new synthesiser for every tune
// and loads the whole SoundFont into it, with settings nobody can change. This one reads the
// SoundFont's directory once and gives the synthesiser, for each tune, a SoundFont cut down to
// the instruments that tune plays: a whole General MIDI set costs several megabytes of the
// synthesiser's structures even where its samples are loaded only on demand.
// The synthesiser renders ahead on a thread of its own; SDL's audio thread only copies what is
// ready. SDL holds its audio lock (which every sound-effect call takes) while it asks for music,
// and fluidsynth reads a tune and plays every message due in one go: a tune packed with messages
// at one instant, or a large file, would otherwise hold the lock, and the table, for seconds.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sound_font.h"

// fluidsynth's types, declared here so the header does not pull in fluidsynth.
struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;
struct _fluid_midi_event_t;

namespace platform {

struct FluidCalls;

class MidiSynth {
  public:
    // Opens the library, makes the synthesiser, reads the SoundFont's directory and starts the
    // rendering thread: slow, so not on the GUI thread. nullptr when any of it fails, or when the
    // stream is not 16-bit samples.
    static std::unique_ptr<MidiSynth> create(const std::string& library, const std::string& soundFont,
                                             int sampleRate, int channels, bool sixteenBit);
    // Waits for the rendering thread, which drops the rest of a tune's messages at once but may
    // still be reading a large file.
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Loads the instruments a standard MIDI file plays, ready for start(); the tune before keeps
    // playing meanwhile (this takes a while). False when they cannot be loaded. One thread at a
    // time prepares and starts tunes.
    bool prepare(std::string_view tune);
    // Starts the tune prepared last, played once, in place of any tune before, whose instruments
    // are let go. Returns at once: the rendering thread reads and begins the tune (one that it
    // cannot begin ends at once). False when the rendering thread has stopped.
    bool start(std::string tune);
    // Ends the tune: render() gives silence from now on, and the rendering thread silences every
    // voice. Returns at once.
    void stop();
    // True from start() until the tune has played to its end or is stopped.
    bool playing() const { return playing_; }

    // On the audio thread: writes `length` bytes of interleaved 16-bit frames over `stream`, from
    // what the rendering thread has ready, and silence for whatever it has not; never waits on
    // the synthesiser. Returns true once, on the call that plays the tune's end.
    bool render(std::uint8_t* stream, int length);

  private:
    // What the rendering thread is asked to do, in order.
    struct Command {
        bool start;        // else stop
        std::string tune;  // to start
        int font;          // the synthesiser's id of the tune's SoundFont, -1 for none
    };

    MidiSynth() = default;
    void renderLoop();              // the rendering thread
    void endTune();                 // the rendering thread
    bool beginTune(Command& tune);  // the rendering thread; false when the tune cannot begin
    void renderPiece(std::unique_lock<std::mutex>& lock);
    void post(Command command);  // flushes what was rendered ahead
    static int playEvent(void* self, _fluid_midi_event_t* event);

    std::unique_ptr<FluidCalls> calls_;
    std::optional<SoundFontIndex> soundFont_;
    int preparedFont_ = -1;  // the synthesiser's id of each cut-down SoundFont, -1 for none
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    int channels_ = 2;
    std::atomic<bool> playing_{false};
    // A tune being replaced or stopped: its messages still due are dropped, not played.
    std::atomic<bool> dropEvents_{false};

    // Shared by the threads, with mutex_; never held while the synthesiser works.
    std::mutex mutex_;
    std::condition_variable wake_;  // the rendering thread waits here
    std::deque<Command> commands_;
    // Rendered frames laid out for the stream, a ring: ringFill_ bytes from ringRead_ on.
    std::vector<std::uint8_t> ring_;
    std::size_t ringRead_ = 0;
    std::size_t ringFill_ = 0;
    std::uint64_t written_ = 0;           // bytes ever put into the ring
    std::uint64_t taken_ = 0;             // bytes ever taken out
    std::optional<std::uint64_t> endAt_;  // written_ when the tune's end was rendered
    unsigned epoch_ = 0;                  // each start or stop; a piece rendered before is dropped
    bool sounding_ = false;               // something to render: a tune or fading voices
    bool quit_ = false;
    std::thread thread_;

    // The rendering thread's own.
    _fluid_player_t* player_ = nullptr;
    int playingFont_ = -1;
    bool tuneEnded_ = false;
    static constexpr int kBlockFrames = 512;  // rendered at a time
    std::array<std::int16_t, 2 * kBlockFrames> block_{};
    std::vector<std::uint8_t> piece_;  // block_ laid out for the stream
};

}  // namespace platform
