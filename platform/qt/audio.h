// Sound effects (WAV) and background music (MIDI). The game talks to one Audio service: the real
// one plays through SDL2_mixer, a recording one stands in for tests. Without an audio device the
// real service stays silent and quiet: every call returns false and nothing is reported.
#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/effect_cache.h"
#include "platform/wave_shape.h"

// SDL_mixer's types, declared here so the header does not pull in SDL.
struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

class MidiSynth;

class Audio {
  public:
    virtual ~Audio() = default;
    // Plays a WAV file once and returns at once; effects may overlap. False when it cannot play.
    virtual bool playEffect(const std::string& path) = 0;
    // Starts a MIDI file, played once; whatever music played before stops. False when it cannot play.
    // A service may open the device and load the tune in the background: it then answers true for
    // a file it accepts, and reports a tune that turns out unplayable to the failure handler.
    virtual bool playMusic(const std::string& path) = 0;
    virtual void stopMusic() = 0;
    // Stops every sound effect that is still playing.
    virtual void stopEffects() = 0;
    virtual bool musicPlaying() = 0;
    // True once after the music started last played to its end (never after stopMusic or a new start).
    virtual bool takeMusicFinished() = 0;
    // Runs on the GUI thread when the music started last played to its end; replaces the previous handler.
    virtual void setMusicFinishedHandler(std::function<void()> handler) = 0;
    // Runs on the GUI thread when the music started last, accepted by playMusic, could not play
    // after all; replaces the previous handler. Only services that start music in the background
    // call it.
    virtual void setMusicFailedHandler(std::function<void()> handler) { (void)handler; }
};

// The service in use: SDL2_mixer unless a test installed another. The device opens on first use.
Audio& audio();
// Installs a service (nullptr goes back to SDL2_mixer); returns the one installed before, if any.
std::unique_ptr<Audio> setAudio(std::unique_ptr<Audio> service);

// SDL2_mixer: effects on mixing channels, MIDI rendered with the TimGM6mb SoundFont when installed.
// SDL_mixer is process-wide, so only one SdlAudio may be open at a time. Create it on the GUI thread.
// Effects are WAV files, converted to the mixer's format once and kept (EffectCache); one whose
// header promises more than an effect may cost (wave_shape.h) is refused unread by the decoder.
// A loader thread opens the device (which loads SDL and some forty libraries) and loads the
// SoundFont: both take long enough to hold up the table. Effects asked for before the device is
// open are played once it is, if still fresh. MIDI is rendered by one fluidsynth synthesiser of
// our own (see MidiSynth); where that library cannot be loaded, SDL2_mixer's own MIDI music plays.
class SdlAudio final : public Audio {
  public:
    static constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    static constexpr int kSampleRate = 44100;   // asked of the device
    static constexpr int kEffectChannels = 16;  // effects that may sound at once

    // What the loader takes from the system; tests replace them to make them fail as the system
    // may (a thread that cannot start, a SoundFont too large for the memory left). Empty ones
    // do the real thing.
    struct LoaderSeams {
        std::function<std::thread(std::function<void()>)> startThread;
        std::function<std::unique_ptr<MidiSynth>(int rate, int channels, bool s16)> makeSynth;
    };

    // synthLibrary: the fluidsynth library to render MIDI with (tests name a missing one).
    explicit SdlAudio(std::string synthLibrary = kSynthLibrary, LoaderSeams seams = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool playEffect(const std::string& path) override;
    bool playMusic(const std::string& path) override;
    void stopMusic() override;
    void stopEffects() override;
    bool musicPlaying() override;
    bool takeMusicFinished() override;
    void setMusicFinishedHandler(std::function<void()> handler) override;
    void setMusicFailedHandler(std::function<void()> handler) override;

    // Opens the device now, on this thread, if not yet done; false (for good) when there is none.
    bool ready();
    // True once MIDI is rendered by our own synthesiser (set when the first tune is loaded).
    bool ownSynthesiser();
    // How many effects were converted to the mixer's format so far; a kept one plays without.
    unsigned effectsConverted() const { return effectsConverted_; }

  private:
    static constexpr const char* kSynthLibrary = "libfluidsynth.so.3";
    enum class State { Untried, Open, Failed };
    enum class SynthState { Untried, Loaded, Missing };

    static void musicFinishedHook();
    static void synthHook(void* self, unsigned char* stream, int length);
    void musicFinishedOnAudioThread();
    void deliverMusicFinished(unsigned generation);
    void freeFinishedChannels();
    // The converted effect of the file as `stamp` shows it, converting `bytes` (read here when
    // null) if none is kept; nullptr when the file is refused, or when the effects still
    // playing leave no room for it now.
    std::shared_ptr<Mix_Chunk> keptEffect(const std::string& path, const FileStamp& stamp,
                                          const std::string* bytes);
    // The effect in `bytes` converted to the mixer's format `mix`; nullptr when it cannot be.
    std::shared_ptr<Mix_Chunk> convertEffect(const std::string& bytes, const MixFormat& mix);
    bool playChunk(std::shared_ptr<Mix_Chunk> chunk);
    void playPendingEffects();
    void haltMusic();                                    // with mutex_ held
    bool openDevice();                                   // with openMutex_ held
    void loadSynth(std::unique_lock<std::mutex>& lock);  // the loader thread; lets go while it loads
    bool playMusicNow(std::string bytes);
    bool startLoader();
    void loadMusic();                                                         // the loader thread
    bool loadRequest(std::unique_lock<std::mutex>& lock, unsigned& loading);  // false: quit
    void endRequest(unsigned generation, bool started);                       // with mutex_ held
    void deliverMusicFailed(unsigned generation);

    // A tune for the loader: the newest request replaces any that was not begun.
    struct MusicRequest {
        unsigned generation;
        std::string bytes;
        bool midi;  // for the synthesiser; otherwise for SDL2_mixer's own decoders
    };
    // An effect asked for before the device was open.
    struct PendingEffect {
        std::string path;
        FileStamp stamp;
        std::string bytes;
        std::chrono::steady_clock::time_point asked;
    };

    // Held around every change to the music, by both threads; never while the device opens or
    // a SoundFont loads.
    std::mutex mutex_;
    std::mutex openMutex_;  // held while the device opens
    std::atomic<State> state_{State::Untried};
    // The chunk each mixing channel plays, held until it is done (the cache may let it go sooner).
    std::vector<std::shared_ptr<Mix_Chunk>> channels_;  // GUI thread
    EffectCache effects_;                               // GUI thread
    unsigned effectsConverted_ = 0;
    _Mix_Music* music_ = nullptr;
    std::string musicBytes_;  // the file music_ plays from
    std::string synthLibrary_;
    LoaderSeams seams_;
    SynthState synthState_ = SynthState::Untried;  // with mutex_
    std::unique_ptr<MidiSynth> synth_;             // set once, with mutex_
    bool synthHooked_ = false;                     // the synthesiser feeds the music stream; with mutex_
    std::vector<PendingEffect> pendingEffects_;    // with mutex_
    bool openRequested_ = false;                   // with mutex_
    // Each start or stop of the music is a new generation; a finish only counts for the one playing.
    std::atomic<unsigned> generation_{0};         // changed on the GUI thread only
    std::atomic<unsigned> playingGeneration_{0};  // read by the audio thread; 0 while we halt
    std::atomic<unsigned> finishedGeneration_{0};
    std::atomic<unsigned> pendingGeneration_{0};  // a start the loader has not finished; 0 for none
    std::function<void()> onFinished_;
    std::function<void()> onFailed_;
    std::thread loader_;
    std::condition_variable wake_;  // with mutex_
    std::optional<MusicRequest> request_;
    bool quit_ = false;
    QObject notifier_;  // lives on the GUI thread; queued calls from the other threads land here
};

// Records what the game asked for; plays nothing. Music "plays" until stopped or finishMusic().
class RecordingAudio final : public Audio {
  public:
    enum class Kind { Effect, Music, StopMusic, StopEffects };
    struct Call {
        Kind kind;
        std::string path;
        bool operator==(const Call&) const = default;
    };

    bool playEffect(const std::string& path) override;
    bool playMusic(const std::string& path) override;
    void stopMusic() override;
    void stopEffects() override { calls_.push_back({Kind::StopEffects, {}}); }
    bool musicPlaying() override { return playing_; }
    bool takeMusicFinished() override;
    void setMusicFinishedHandler(std::function<void()> handler) override { onFinished_ = std::move(handler); }
    void setMusicFailedHandler(std::function<void()> handler) override { onFailed_ = std::move(handler); }

    // Plays of this file fail, as for a missing or damaged file (they are still recorded).
    void refuse(const std::string& path) { refused_.insert(path); }
    // The music playing now ends by itself: the handler runs and takeMusicFinished() turns true.
    void finishMusic();
    // The music playing now turns out unplayable, as a background start may: the failure handler runs.
    void failMusic();

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> effects() const;
    std::vector<std::string> musicStarted() const;
    void clear() { calls_.clear(); }

  private:
    std::vector<Call> calls_;
    std::set<std::string> refused_;
    bool playing_ = false;
    bool finished_ = false;
    std::function<void()> onFinished_;
    std::function<void()> onFailed_;
};

// Installs a RecordingAudio for the guard's lifetime and puts the previous service back.
class AudioGuard {
  public:
    AudioGuard();
    ~AudioGuard();
    AudioGuard(const AudioGuard&) = delete;
    AudioGuard& operator=(const AudioGuard&) = delete;

    RecordingAudio& audio() { return *audio_; }
    RecordingAudio* operator->() { return audio_; }

  private:
    RecordingAudio* audio_ = nullptr;
    std::unique_ptr<Audio> previous_;
};

}  // namespace platform
