// Sound effects and background music through SDL2_mixer.
#include "platform/qt/audio.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/files.h"
#include "platform/midi_file.h"
#include "platform/qt/midi_synth.h"
#include "platform/qt/sdl_calls.h"

namespace platform {

using sdl_calls::loadSdl;
using sdl_calls::sdl;

namespace {

// An OpenMP library loaded with the program read its environment before we could set it: its own
// call limits the team of the calling thread, the loader, which loads every SoundFont.
void keepOpenMpToOneThread() {
    if (std::getenv("OMP_NUM_THREADS") != nullptr && std::string_view(std::getenv("OMP_NUM_THREADS")) != "1")
        return;  // the player's own setting
    void* openMp = dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (openMp == nullptr) return;
    if (auto setThreads = reinterpret_cast<void (*)(int)>(dlsym(openMp, "omp_set_num_threads")))
        setThreads(1);
    dlclose(openMp);
}

// SDL keeps data for every thread that calls it (its error text) and frees it by itself only for
// threads it started: a thread of ours hands its own back before it ends.
void releaseSdlThreadData() {
    void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (sdl2 == nullptr) return;  // SDL was never loaded: nothing to hand back
    if (auto cleanup = reinterpret_cast<void (*)()>(dlsym(sdl2, "SDL_TLSCleanup"))) cleanup();
    dlclose(sdl2);
}

constexpr int kChunkSize = 2048;

// SDL_mixer's music hook takes no argument; it reaches the one open SdlAudio through this.
std::atomic<SdlAudio*> hookTarget{nullptr};

std::unique_ptr<Audio>& installed() {
    static std::unique_ptr<Audio> service;
    return service;
}

}  // namespace

Audio& audio() {
    auto& service = installed();
    if (!service) service = std::make_unique<SdlAudio>();
    return *service;
}

std::unique_ptr<Audio> setAudio(std::unique_ptr<Audio> service) {
    return std::exchange(installed(), std::move(service));
}

// ---- SDL2_mixer

SdlAudio::SdlAudio(std::string synthLibrary, LoaderSeams seams)
    : synthLibrary_(std::move(synthLibrary)), seams_(std::move(seams)) {
    // The MIDI synthesiser loads samples (and SDL2_mixer's renders) with OpenMP worker threads,
    // which by default spin for a while after every piece of work. Passive waiting and a single
    // thread keep them quiet. The OpenMP library reads these when it loads; where the program has
    // loaded it already, the loader thread limits its own team (keepOpenMpToOneThread). Set here,
    // on the GUI thread, before other threads read the environment. A player's own setting stays.
    setenv("OMP_WAIT_POLICY", "passive", 0);
    setenv("OMP_NUM_THREADS", "1", 0);
}

SdlAudio::~SdlAudio() {
    if (loader_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        loader_.join();
    }
    if (state_ != State::Open) return;
    std::lock_guard lock(mutex_);
    // Unhook first: after Mix_CloseAudio no audio thread runs, so nothing can reach this object.
    sdl().Mix_HookMusicFinished(nullptr);
    hookTarget = nullptr;
    sdl().Mix_HaltChannel(-1);
    haltMusic();  // also takes the synthesiser off the music stream
    // The chunks go back to SDL_mixer while it is still open.
    channels_.clear();
    effects_.clear();
    sdl().Mix_CloseAudio();
    sdl().Mix_Quit();
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::ready() {
    if (state_ != State::Untried) return state_ == State::Open;
    std::lock_guard open(openMutex_);
    return openDevice();
}

bool SdlAudio::openDevice() {
    if (state_ != State::Untried) return state_ == State::Open;
    if (hookTarget.load() != nullptr || loadSdl() == nullptr) {  // another SdlAudio holds the mixer
        state_ = State::Failed;
        return false;
    }
    // SDL would turn SIGINT and SIGTERM into quit events that nobody reads: the game would then
    // outlive a logout or a kill. The signals keep their default meaning.
    sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        state_ = State::Failed;
        return false;
    }
    if (fileExists(kSoundFont)) sdl().Mix_SetSoundFonts(kSoundFont);
    // MIDI support is optional: without it effects still play and music starts fail quietly.
    sdl().Mix_Init(MIX_INIT_MID);
    if (sdl().Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        sdl().Mix_Quit();
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_ = State::Failed;
        return false;
    }
    sdl().Mix_AllocateChannels(kEffectChannels);
    channels_.assign(kEffectChannels, nullptr);
    hookTarget = this;
    sdl().Mix_HookMusicFinished(&SdlAudio::musicFinishedHook);
    state_ = State::Open;  // last: other threads use the device once they see this
    return true;
}

namespace {

// The formats SDL2_mixer decodes music from, told by their first bytes.
bool looksLikeSound(const std::string& bytes) {
    const auto at = [&](std::size_t offset, std::string_view text) {
        return bytes.size() >= offset + text.size() && bytes.compare(offset, text.size(), text) == 0;
    };
    const bool mpegFrame = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                           (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
    return (at(0, "RIFF") && at(8, "WAVE")) || (at(0, "FORM") && (at(8, "AIFF") || at(8, "AIFC"))) ||
           at(0, "OggS") || at(0, "fLaC") || at(0, "Creative Voice File") || at(0, "ID3") || mpegFrame;
}

}  // namespace

void SdlAudio::haltMusic() {
    // The halt runs the finished hook too; generation 0 tells it that this is no real finish.
    playingGeneration_ = 0;
    if (synthHooked_) {
        // Once this returns, the audio thread is out of the synthesiser and stays out.
        sdl().Mix_HookMusic(nullptr, nullptr);
        synthHooked_ = false;
        synth_->stop();
    }
    sdl().Mix_HaltMusic();
    if (music_) sdl().Mix_FreeMusic(music_);
    music_ = nullptr;
    musicBytes_.clear();
}

namespace {

// A standard MIDI file, bare or in a RIFF wrapper: what needs the synthesiser and its SoundFont.
bool isMidi(const std::string& bytes) {
    return bytes.starts_with("MThd") ||
           (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.compare(8, 4, "RMID") == 0);
}

}  // namespace

bool SdlAudio::playMusic(const std::string& path) {
    if (state_ == State::Failed) return false;
    stopMusic();
    if (path.empty()) return false;
    // As for effects: a music entry that is no regular file within the limit is not played.
    auto bytes = readWholeFile(path, kMaxMusicBytes);
    if (!bytes) return false;
    const bool midi = isMidi(*bytes);
    // Other music plays at once where the device is open. Before that, a sound file the loader
    // can open the device for goes there too; whatever else is left to the decoders here, so
    // that garbage is still refused at once.
    if (!midi && (state_ == State::Open || !looksLikeSound(*bytes))) return playMusicNow(std::move(*bytes));
    // A damaged MIDI file is refused here, at once, rather than failing in the background.
    const std::string_view tune = midi ? standardMidiFile(*bytes) : std::string_view(*bytes);
    if (tune.empty()) return false;
    // The loader opens the device if need be, loads the synthesiser and starts the tune.
    const unsigned generation = generation_;
    pendingGeneration_ = generation;
    {
        std::lock_guard lock(mutex_);
        request_ = MusicRequest{generation, std::string(tune), midi};
    }
    if (!startLoader()) {
        // Without the loader the tune never starts: silence, as for any music that cannot play.
        pendingGeneration_ = 0;
        std::lock_guard lock(mutex_);
        request_.reset();
        return false;
    }
    wake_.notify_one();
    return true;
}

// Other music (no synthesiser needed) is loaded and started here, as quick as an effect.
bool SdlAudio::playMusicNow(std::string bytes) {
    if (!ready()) return false;
    std::lock_guard lock(mutex_);
    musicBytes_ = std::move(bytes);
    SDL_RWops* source = sdl().SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
    if (!source) return false;
    // The music reads from these bytes while it plays: they stay until the music is freed.
    music_ = sdl().Mix_LoadMUS_RW(source, 1);
    if (!music_) return false;
    playingGeneration_ = generation_.load();
    if (sdl().Mix_PlayMusic(music_, 1) != 0) {
        haltMusic();
        return false;
    }
    return true;
}

bool SdlAudio::startLoader() {
    if (loader_.joinable()) return true;
    try {
        std::function<void()> body = [this] {
            loadMusic();
            releaseSdlThreadData();
        };
        loader_ = seams_.startThread ? seams_.startThread(std::move(body)) : std::thread(std::move(body));
    } catch (const std::exception&) {
        // No thread can start now (too little memory, too many threads): the sound stays silent,
        // and the next one tries again.
        return false;
    }
    return loader_.joinable();
}

void SdlAudio::loadSynth(std::unique_lock<std::mutex>& lock) {
    if (synthState_ != SynthState::Untried) return;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    sdl().Mix_QuerySpec(&rate, &format, &channels);
    std::unique_ptr<MidiSynth> synth;
    // Loading the SoundFont's directory takes a while; effects and stops need not wait.
    lock.unlock();
    const bool s16 = format == AUDIO_S16SYS;
    synth = seams_.makeSynth ? seams_.makeSynth(rate, channels, s16)
                             : MidiSynth::create(synthLibrary_, kSoundFont, rate, channels, s16);
    lock.lock();
    // Without it SDL2_mixer's own MIDI music plays: heavier, but the tunes still sound.
    synthState_ = synth ? SynthState::Loaded : SynthState::Missing;
    synth_ = std::move(synth);
}

bool SdlAudio::ownSynthesiser() {
    std::lock_guard lock(mutex_);
    return synthState_ == SynthState::Loaded;
}

void SdlAudio::loadMusic() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || request_.has_value() || openRequested_; });
        unsigned loading = 0;  // the generation of the tune in hand, 0 before one is taken
        try {
            if (!loadRequest(lock, loading)) return;
        } catch (const std::exception&) {
            // Out of memory (a SoundFont, a tune's instruments): that tune stays silent, as any
            // music that cannot play, and the loader goes on with the next.
            if (!lock.owns_lock()) lock.lock();
            if (quit_) return;
            if (loading != 0) endRequest(loading, false);
        }
    }
}

// One wake of the loader: the device, pending effects and the newest tune.
bool SdlAudio::loadRequest(std::unique_lock<std::mutex>& lock, unsigned& loading) {
    if (quit_) return false;
    if (state_ == State::Untried) {
        // Opening loads SDL and its libraries: without the lock, so the GUI thread never waits.
        lock.unlock();
        {
            std::lock_guard open(openMutex_);
            openDevice();
        }
        keepOpenMpToOneThread();
        lock.lock();
        if (quit_) return false;
    }
    if (openRequested_) {
        openRequested_ = false;
        if (state_ == State::Open && QCoreApplication::instance())
            QMetaObject::invokeMethod(
                &notifier_, [this] { playPendingEffects(); }, Qt::QueuedConnection);
        else
            pendingEffects_.clear();
    }
    if (!request_) return true;
    MusicRequest request = std::move(*request_);
    request_.reset();
    loading = request.generation;
    const auto current = [&] { return request.generation == generation_; };
    if (!current()) return true;
    if (state_ != State::Open) {
        endRequest(request.generation, false);
        return true;
    }
    if (request.midi) loadSynth(lock);
    if (quit_) return false;
    if (!current()) return true;  // stopped or replaced while the synthesiser loaded
    bool started = false;
    if (request.midi && synth_) {
        // The tune's instruments load without the lock, while the tune before still plays.
        lock.unlock();
        const bool prepared = synth_->prepare(request.bytes);
        lock.lock();
        if (quit_) return false;
        if (!current()) return true;  // stopped or replaced meanwhile: this tune never sounds
        if (prepared) {
            haltMusic();
            started = synth_->start(std::move(request.bytes));
            if (started) {
                playingGeneration_ = request.generation;
                sdl().Mix_HookMusic(&SdlAudio::synthHook, this);
                synthHooked_ = true;
            }
        }
    } else {
        // SDL2_mixer's own music: the long part (for MIDI it reads the SoundFont for every
        // tune) runs without the lock.
        lock.unlock();
        SDL_RWops* source =
            sdl().SDL_RWFromConstMem(request.bytes.data(), static_cast<int>(request.bytes.size()));
        _Mix_Music* music = source ? sdl().Mix_LoadMUS_RW(source, 1) : nullptr;
        lock.lock();
        if (quit_ || !current()) {
            // Stopped or replaced meanwhile: this tune never sounds.
            if (music) sdl().Mix_FreeMusic(music);
            return true;
        }
        if (music) {
            haltMusic();
            music_ = music;
            musicBytes_ = std::move(request.bytes);
            playingGeneration_ = request.generation;
            started = sdl().Mix_PlayMusic(music_, 1) == 0;
            if (!started) haltMusic();
        }
    }
    endRequest(request.generation, started);
    return true;
}

void SdlAudio::endRequest(unsigned generation, bool started) {
    unsigned pending = generation;  // a newer start since stays pending
    pendingGeneration_.compare_exchange_strong(pending, 0);
    if (!started) deliverMusicFailed(generation);
}

void SdlAudio::deliverMusicFailed(unsigned generation) {
    if (!QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(
        &notifier_,
        [this, generation] {
            // A start or stop since makes it stale.
            if (generation == generation_ && onFailed_) onFailed_();
        },
        Qt::QueuedConnection);
}

void SdlAudio::stopMusic() {
    // A new generation first: a tune the loader is still loading is then never started.
    ++generation_;
    pendingGeneration_ = 0;
    if (state_ != State::Open) return;
    std::lock_guard lock(mutex_);
    haltMusic();
}

bool SdlAudio::musicPlaying() {
    if (pendingGeneration_ != 0 && pendingGeneration_ == generation_) return true;
    if (state_ != State::Open) return false;
    std::lock_guard lock(mutex_);
    return (synthHooked_ && synth_->playing()) || sdl().Mix_PlayingMusic() != 0;
}

bool SdlAudio::takeMusicFinished() {
    unsigned expected = generation_;
    return expected != 0 && finishedGeneration_.compare_exchange_strong(expected, 0);
}

void SdlAudio::setMusicFinishedHandler(std::function<void()> handler) { onFinished_ = std::move(handler); }

void SdlAudio::setMusicFailedHandler(std::function<void()> handler) { onFailed_ = std::move(handler); }

void SdlAudio::musicFinishedHook() {
    if (SdlAudio* self = hookTarget.load()) self->musicFinishedOnAudioThread();
}

// SDL's audio thread asks for the next piece of music, holding the lock that every effect call
// takes: it gets what the synthesiser's own thread has rendered ahead, without waiting for it.
void SdlAudio::synthHook(void* self, unsigned char* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    if (audio->synth_->render(stream, length)) audio->musicFinishedOnAudioThread();
}

// On SDL's audio thread (or inside Mix_HaltMusic): note the finish, and hand it to the GUI thread.
void SdlAudio::musicFinishedOnAudioThread() {
    const unsigned generation = playingGeneration_.load();
    if (generation == 0) return;
    finishedGeneration_ = generation;
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            &notifier_, [this, generation] { deliverMusicFinished(generation); }, Qt::QueuedConnection);
}

void SdlAudio::deliverMusicFinished(unsigned generation) {
    // A start or stop since the finish makes it stale.
    if (generation == generation_ && onFinished_) onFinished_();
}

}  // namespace platform
