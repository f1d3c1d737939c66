// Sound effects and background music through SDL2_mixer, and the recording stand-in.
#include "platform/qt/audio.h"

#define SDL_MAIN_HANDLED  // this file has no main(); keep SDL from renaming one
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdlib>
#include <utility>

#include "platform/files.h"

namespace platform {

namespace {

// The SDL libraries bring some forty more shared libraries with them (decoders, a synthesiser,
// sound-server clients). Linking them would load all of that at every start, costing start-up
// time and memory also when no sound ever plays; they are opened on the first sound instead.
#define LANVORN_SDL_CALLS(X) \
    X(SDL_SetHint)           \
    X(SDL_InitSubSystem)     \
    X(SDL_QuitSubSystem)     \
    X(Mix_SetSoundFonts)     \
    X(Mix_Init)              \
    X(Mix_OpenAudio)         \
    X(Mix_Quit)              \
    X(Mix_AllocateChannels)  \
    X(Mix_HookMusicFinished) \
    X(Mix_HaltChannel)       \
    X(Mix_FreeChunk)         \
    X(Mix_CloseAudio)        \
    X(Mix_Playing)           \
    X(SDL_RWFromConstMem)    \
    X(Mix_LoadWAV_RW)        \
    X(Mix_PlayChannel)       \
    X(Mix_HaltMusic)         \
    X(Mix_FreeMusic)         \
    X(Mix_LoadMUS_RW)        \
    X(Mix_PlayMusic)         \
    X(Mix_PlayingMusic)

struct SdlCalls {
#define LANVORN_SDL_POINTER(name) decltype(&::name) name = nullptr;
    LANVORN_SDL_CALLS(LANVORN_SDL_POINTER)
#undef LANVORN_SDL_POINTER
};

// The calls, or nullptr when SDL2_mixer is not installed or lacks one of them.
const SdlCalls* loadSdl() {
    static const SdlCalls* const loaded = []() -> const SdlCalls* {
        // The MIDI synthesiser renders with OpenMP worker threads, which by default spin for a
        // while after every piece of work: with music on they kept cores busy between the audio
        // buffers. Passive waiting (read once, when the OpenMP library loads with the mixer)
        // keeps them asleep; one thread is all a single tune needs. A player's own setting stays.
        setenv("OMP_WAIT_POLICY", "passive", 0);
        setenv("OMP_NUM_THREADS", "1", 0);
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        static SdlCalls calls;
        bool complete = true;
        // dlsym on the mixer's handle also searches the libraries it depends on (SDL2 itself).
#define LANVORN_SDL_RESOLVE(name)                                            \
    calls.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    complete = complete && calls.name != nullptr;
        LANVORN_SDL_CALLS(LANVORN_SDL_RESOLVE)
#undef LANVORN_SDL_RESOLVE
        return complete ? &calls : nullptr;
    }();
    return loaded;
}

// Only valid once ready() has opened the device.
const SdlCalls& sdl() { return *loadSdl(); }

constexpr int kChannels = 16;  // effects that may sound at once
constexpr int kSampleRate = 44100;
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

SdlAudio::SdlAudio() = default;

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
    haltMusic();
    for (Mix_Chunk*& chunk : channels_) {
        if (chunk) sdl().Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    sdl().Mix_CloseAudio();
    sdl().Mix_Quit();
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::ready() {
    if (state_ != State::Untried) return state_ == State::Open;
    std::lock_guard lock(mutex_);
    return openDevice();
}

bool SdlAudio::openDevice() {
    if (state_ != State::Untried) return state_ == State::Open;
    state_ = State::Failed;
    if (hookTarget.load() != nullptr) return false;  // another SdlAudio holds the mixer
    if (loadSdl() == nullptr) return false;
    // SDL would turn SIGINT and SIGTERM into quit events that nobody reads: the game would then
    // outlive a logout or a kill. The signals keep their default meaning.
    sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (fileExists(kSoundFont)) sdl().Mix_SetSoundFonts(kSoundFont);
    // MIDI support is optional: without it effects still play and music starts fail quietly.
    sdl().Mix_Init(MIX_INIT_MID);
    if (sdl().Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        sdl().Mix_Quit();
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sdl().Mix_AllocateChannels(kChannels);
    channels_.assign(kChannels, nullptr);
    hookTarget = this;
    sdl().Mix_HookMusicFinished(&SdlAudio::musicFinishedHook);
    state_ = State::Open;
    return true;
}

void SdlAudio::stopEffects() {
    if (state_ != State::Open) return;
    sdl().Mix_HaltChannel(-1);
    freeFinishedChannels();
}

void SdlAudio::freeFinishedChannels() {
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        Mix_Chunk*& chunk = channels_[static_cast<std::size_t>(channel)];
        if (chunk && !sdl().Mix_Playing(channel)) {
            sdl().Mix_FreeChunk(chunk);
            chunk = nullptr;
        }
    }
}

bool SdlAudio::playEffect(const std::string& path) {
    if (!ready() || path.empty()) return false;
    freeFinishedChannels();
    // Read from disk each time, so a replaced file sounds as it is now. We read it ourselves:
    // only a regular file within the limit reaches the decoder (a link to /dev/zero would never end).
    const auto bytes = readWholeFile(path, kMaxSoundEffectBytes);
    if (!bytes) return false;
    SDL_RWops* source = sdl().SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!source) return false;
    // The chunk holds the decoded samples; the file's bytes may go after this.
    Mix_Chunk* chunk = sdl().Mix_LoadWAV_RW(source, 1);
    if (!chunk) return false;
    const int channel = sdl().Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) {
        sdl().Mix_FreeChunk(chunk);  // every channel busy: this effect is skipped
        return false;
    }
    // The channel was free, so a chunk still noted there has finished.
    Mix_Chunk*& slot = channels_[static_cast<std::size_t>(channel)];
    if (slot) sdl().Mix_FreeChunk(slot);
    slot = chunk;
    return true;
}

void SdlAudio::haltMusic() {
    // The halt runs the finished hook too; generation 0 tells it that this is no real finish.
    playingGeneration_ = 0;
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
    if (!isMidi(*bytes)) return playMusicNow(std::move(*bytes));
    // The loader opens the device if need be, loads the tune with its SoundFont and starts it.
    const unsigned generation = generation_;
    pendingGeneration_ = generation;
    {
        std::lock_guard lock(mutex_);
        request_ = MusicRequest{generation, std::move(*bytes)};
    }
    startLoader();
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

void SdlAudio::startLoader() {
    if (!loader_.joinable()) loader_ = std::thread([this] { loadMusic(); });
}

void SdlAudio::loadMusic() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || request_.has_value(); });
        if (quit_) return;
        MusicRequest request = std::move(*request_);
        request_.reset();
        const auto current = [&] { return request.generation == generation_; };
        if (!current()) continue;
        if (!openDevice()) {
            pendingGeneration_.compare_exchange_strong(request.generation, 0);
            deliverMusicFailed(request.generation);
            continue;
        }
        // The long part (the synthesiser reads its SoundFont) runs without the lock, so that
        // effects and stops on the GUI thread do not wait for it.
        lock.unlock();
        SDL_RWops* source =
            sdl().SDL_RWFromConstMem(request.bytes.data(), static_cast<int>(request.bytes.size()));
        _Mix_Music* music = source ? sdl().Mix_LoadMUS_RW(source, 1) : nullptr;
        lock.lock();
        if (quit_ || !current()) {
            // Stopped or replaced meanwhile: this tune never sounds.
            if (music) sdl().Mix_FreeMusic(music);
            continue;
        }
        bool started = false;
        if (music) {
            haltMusic();
            music_ = music;
            musicBytes_ = std::move(request.bytes);
            playingGeneration_ = request.generation;
            started = sdl().Mix_PlayMusic(music_, 1) == 0;
            if (!started) haltMusic();
        }
        pendingGeneration_.compare_exchange_strong(request.generation, 0);
        if (!started) deliverMusicFailed(request.generation);
    }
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
    return state_ == State::Open && sdl().Mix_PlayingMusic() != 0;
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

// ---- recording stand-in

bool RecordingAudio::playEffect(const std::string& path) {
    calls_.push_back({Kind::Effect, path});
    return !refused_.count(path);
}

bool RecordingAudio::playMusic(const std::string& path) {
    calls_.push_back({Kind::Music, path});
    finished_ = false;
    playing_ = !refused_.count(path);
    return playing_;
}

void RecordingAudio::stopMusic() {
    calls_.push_back({Kind::StopMusic, {}});
    playing_ = false;
    finished_ = false;
}

bool RecordingAudio::takeMusicFinished() { return std::exchange(finished_, false); }

void RecordingAudio::finishMusic() {
    if (!playing_) return;
    playing_ = false;
    finished_ = true;
    if (onFinished_) onFinished_();
}

void RecordingAudio::failMusic() {
    if (!playing_) return;
    playing_ = false;
    if (onFailed_) onFailed_();
}

std::vector<std::string> RecordingAudio::effects() const {
    std::vector<std::string> paths;
    for (const auto& c : calls_)
        if (c.kind == Kind::Effect) paths.push_back(c.path);
    return paths;
}

std::vector<std::string> RecordingAudio::musicStarted() const {
    std::vector<std::string> paths;
    for (const auto& c : calls_)
        if (c.kind == Kind::Music) paths.push_back(c.path);
    return paths;
}

AudioGuard::AudioGuard() {
    auto owned = std::make_unique<RecordingAudio>();
    audio_ = owned.get();
    previous_ = setAudio(std::move(owned));
}

AudioGuard::~AudioGuard() { setAudio(std::move(previous_)); }

}  // namespace platform
