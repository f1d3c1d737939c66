// fluidsynth, opened at run time like SDL2_mixer, driven by hand: one synthesiser, one player a tune,
// rendered on a thread of our own into a ring that SDL's audio thread copies from.
#include "platform/qt/midi_synth.h"

#include <dlfcn.h>
#include <fluidsynth.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/midi_file.h"

namespace platform {

#define LANVORN_FLUID_CALLS(X)            \
    X(fluid_set_log_function)             \
    X(new_fluid_settings)                 \
    X(delete_fluid_settings)              \
    X(fluid_settings_setint)              \
    X(fluid_settings_setnum)              \
    X(new_fluid_synth)                    \
    X(delete_fluid_synth)                 \
    X(fluid_synth_sfload)                 \
    X(fluid_synth_sfunload)               \
    X(new_fluid_defsfloader)              \
    X(fluid_sfloader_set_callbacks)       \
    X(fluid_synth_add_sfloader)           \
    X(fluid_synth_all_sounds_off)         \
    X(fluid_synth_system_reset)           \
    X(fluid_synth_get_active_voice_count) \
    X(fluid_synth_write_s16)              \
    X(new_fluid_player)                   \
    X(delete_fluid_player)                \
    X(fluid_player_add_mem)               \
    X(fluid_player_play)                  \
    X(fluid_player_get_status)            \
    X(fluid_player_set_playback_callback) \
    X(fluid_synth_handle_midi_event)

struct FluidCalls {
#define LANVORN_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    LANVORN_FLUID_CALLS(LANVORN_FLUID_POINTER)
#undef LANVORN_FLUID_POINTER
};

namespace {

// The calls, or nullptr when the library is missing or lacks one of them. The library stays
// loaded: SDL2_mixer links it anyway.
std::unique_ptr<FluidCalls> loadFluid(const std::string& library) {
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    auto calls = std::make_unique<FluidCalls>();
    bool complete = true;
#define LANVORN_FLUID_RESOLVE(name)                                          \
    calls->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    complete = complete && calls->name != nullptr;
    LANVORN_FLUID_CALLS(LANVORN_FLUID_RESOLVE)
#undef LANVORN_FLUID_RESOLVE
    return complete ? std::move(calls) : nullptr;
}

// fluidsynth reads SoundFonts through callbacks that carry no context: the cut-down files wait
// here, under made-up names, while the synthesiser loads them.
struct MemoryFonts {
    std::mutex mutex;
    std::map<std::string, const std::string*> byName;
    unsigned made = 0;
};
MemoryFonts& memoryFonts() {
    static MemoryFonts fonts;
    return fonts;
}

struct MemoryFile {
    const std::string* bytes;
    std::size_t at = 0;
};

void* openMemoryFont(const char* name) {
    MemoryFonts& fonts = memoryFonts();
    std::lock_guard lock(fonts.mutex);
    const auto it = fonts.byName.find(name);
    return it == fonts.byName.end() ? nullptr : new MemoryFile{it->second};
}

int readMemoryFont(void* buffer, fluid_long_long_t count, void* handle) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (count < 0 || static_cast<std::size_t>(count) > file->bytes->size() - file->at) return FLUID_FAILED;
    std::memcpy(buffer, file->bytes->data() + file->at, static_cast<std::size_t>(count));
    file->at += static_cast<std::size_t>(count);
    return FLUID_OK;
}

int seekMemoryFont(void* handle, fluid_long_long_t offset, int origin) {
    auto* file = static_cast<MemoryFile*>(handle);
    const long long base = origin == SEEK_CUR   ? static_cast<long long>(file->at)
                           : origin == SEEK_END ? static_cast<long long>(file->bytes->size())
                                                : 0;
    const long long to = base + offset;
    if (to < 0 || to > static_cast<long long>(file->bytes->size())) return FLUID_FAILED;
    file->at = static_cast<std::size_t>(to);
    return FLUID_OK;
}

fluid_long_long_t tellMemoryFont(void* handle) {
    return static_cast<fluid_long_long_t>(static_cast<MemoryFile*>(handle)->at);
}

int closeMemoryFont(void* handle) {
    delete static_cast<MemoryFile*>(handle);
    return FLUID_OK;
}

// How far the rendering thread renders ahead: more than SDL asks for at a time (2048 frames), so
// that a busy machine does not starve the music, and little enough that nothing waits long on it.
constexpr std::size_t kAheadFrames = 16384;

}  // namespace

std::unique_ptr<MidiSynth> MidiSynth::create(const std::string& library, const std::string& soundFont,
                                             int sampleRate, int channels, bool sixteenBit) {
    if (!sixteenBit || channels < 1 || sampleRate <= 0) return nullptr;
    auto calls = loadFluid(library);
    if (!calls) return nullptr;
    const FluidCalls& f = *calls;
    // The game says nothing about sound; fluidsynth would write its warnings to stderr.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        f.fluid_set_log_function(level, nullptr, nullptr);

    std::unique_ptr<MidiSynth> synth(new MidiSynth);
    synth->calls_ = std::move(calls);  // f stays valid: the table itself does not move
    synth->channels_ = channels;
    synth->settings_ = f.new_fluid_settings();
    if (!synth->settings_) return nullptr;
    // A tune's SoundFont holds only its own samples: they are loaded with it, on the loader
    // thread, and never read on the audio thread. Nothing is locked into memory.
    f.fluid_settings_setint(synth->settings_, "synth.dynamic-sample-loading", 0);
    f.fluid_settings_setint(synth->settings_, "synth.lock-memory", 0);
    // General MIDI asks for 24 voices; the default 256 would sit idle, each with its buffers. Our
    // tunes reach about fifty only with fading release tails counted, and the quietest tails are
    // the voices ended first when more are asked for: the tunes rendered alike with 32 and 256.
    f.fluid_settings_setint(synth->settings_, "synth.polyphony", 32);
    // Rendered on SDL's audio thread alone: no worker threads to wake or spin.
    f.fluid_settings_setint(synth->settings_, "synth.cpu-cores", 1);
    f.fluid_settings_setnum(synth->settings_, "synth.sample-rate", sampleRate);
    // Reverb and chorus on, and the loudness SDL2_mixer gave the same tunes at full volume.
    f.fluid_settings_setint(synth->settings_, "synth.reverb.active", 1);
    f.fluid_settings_setint(synth->settings_, "synth.chorus.active", 1);
    f.fluid_settings_setnum(synth->settings_, "synth.gain", 1.2);
    synth->synth_ = f.new_fluid_synth(synth->settings_);
    if (!synth->synth_) return nullptr;
    fluid_sfloader_t* loader = f.new_fluid_defsfloader(synth->settings_);
    if (!loader) return nullptr;
    f.fluid_sfloader_set_callbacks(loader, openMemoryFont, readMemoryFont, seekMemoryFont, tellMemoryFont,
                                   closeMemoryFont);
    f.fluid_synth_add_sfloader(synth->synth_, loader);  // the synthesiser owns it now
    synth->soundFont_ = SoundFontIndex::read(soundFont);
    if (!synth->soundFont_) return nullptr;
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
    synth->ring_.assign(kAheadFrames * frameBytes, 0);
    synth->piece_.assign(kBlockFrames * frameBytes, 0);
    try {
        MidiSynth* self = synth.get();
        synth->thread_ = std::thread([self] { self->renderLoop(); });
    } catch (const std::system_error&) {
        return nullptr;  // no thread can start now: SDL2_mixer's own MIDI music plays instead
    }
    return synth;
}

MidiSynth::~MidiSynth() {
    if (thread_.joinable()) {
        dropEvents_ = true;  // a tune still being played through is cut short
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    if (!calls_) return;
    if (player_) calls_->delete_fluid_player(player_);
    if (synth_) calls_->delete_fluid_synth(synth_);
    if (settings_) calls_->delete_fluid_settings(settings_);
}

bool MidiSynth::prepare(std::string_view tune) {
    if (preparedFont_ >= 0) calls_->fluid_synth_sfunload(synth_, preparedFont_, 0);
    preparedFont_ = -1;
    const MidiInstruments used = midiInstruments(tune);
    const std::string font = soundFont_->cut(used.programs, used.drumKits);
    if (font.empty()) return false;
    MemoryFonts& fonts = memoryFonts();
    std::string name;
    {
        std::lock_guard lock(fonts.mutex);
        name = "lanvorn-tune-" + std::to_string(++fonts.made) + ".sf2";
        fonts.byName[name] = &font;
    }
    // Loaded on top of the tune still playing, whose channels keep their instruments meanwhile.
    const int id = calls_->fluid_synth_sfload(synth_, name.c_str(), 0);
    {
        std::lock_guard lock(fonts.mutex);
        fonts.byName.erase(name);
    }
    if (id == FLUID_FAILED) return false;
    preparedFont_ = id;
#ifdef __GLIBC__
    // The cut file and the loader's scratch are gone: hand their pages back to the system.
    malloc_trim(0);
#endif
    return true;
}

bool MidiSynth::start(std::string tune) {
    post(Command{true, std::move(tune), std::exchange(preparedFont_, -1)});
    return true;
}

void MidiSynth::stop() { post(Command{false, {}, -1}); }

void MidiSynth::post(Command command) {
    {
        std::lock_guard lock(mutex_);
        playing_ = command.start;
        // What was rendered ahead belongs to the tune before: it is dropped unheard, and so are
        // that tune's messages still due and the piece being rendered now.
        ++epoch_;
        written_ -= ringFill_;
        ringRead_ = 0;
        ringFill_ = 0;
        endAt_.reset();
        dropEvents_ = true;
        commands_.push_back(std::move(command));
    }
    wake_.notify_one();
}

bool MidiSynth::render(std::uint8_t* stream, int length) {
    const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 0;
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels_);
    bool ended = false;
    bool wakeRenderer = false;
    std::size_t copied = 0;
    {
        std::lock_guard lock(mutex_);
        copied = std::min(size / frameBytes * frameBytes, ringFill_);
        const std::size_t first = std::min(copied, ring_.size() - ringRead_);
        std::memcpy(stream, ring_.data() + ringRead_, first);
        std::memcpy(stream + first, ring_.data(), copied - first);
        ringRead_ = (ringRead_ + copied) % ring_.size();
        ringFill_ -= copied;
        taken_ += copied;
        if (endAt_ && taken_ >= *endAt_) {
            endAt_.reset();
            playing_ = false;
            ended = true;
        }
        wakeRenderer = sounding_ && copied > 0;
    }
    // Whatever is not rendered yet, and whatever the stream holds past whole frames, is silence.
    if (copied < size) std::memset(stream + copied, 0, size - copied);
    if (wakeRenderer) wake_.notify_one();
    return ended;
}

void MidiSynth::renderLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] {
            return quit_ || !commands_.empty() || (sounding_ && ring_.size() - ringFill_ >= piece_.size());
        });
        if (quit_) return;
        if (commands_.empty()) {
            renderPiece(lock);
            continue;
        }
        Command command = std::move(commands_.front());
        commands_.pop_front();
        lock.unlock();
        bool begun = true;
        if (command.start)
            begun = beginTune(command);
        else
            endTune();
        const bool sounding =
            (player_ != nullptr && !tuneEnded_) || calls_->fluid_synth_get_active_voice_count(synth_) > 0;
        lock.lock();
        sounding_ = sounding;
        if (commands_.empty()) {
            dropEvents_ = false;
            if (!begun) endAt_ = written_;  // a tune that cannot begin has ended
        }
    }
}

void MidiSynth::renderPiece(std::unique_lock<std::mutex>& lock) {
    const unsigned epoch = epoch_;
    lock.unlock();
    // The player reads its tune and plays every message that is due in here: for a tune packed
    // with messages that takes a while, which only this thread waits for.
    calls_->fluid_synth_write_s16(synth_, kBlockFrames, block_.data(), 0, 2, block_.data(), 1, 2);
    auto* out = reinterpret_cast<std::int16_t*>(piece_.data());
    for (int i = 0; i < kBlockFrames; ++i) {
        const std::int16_t left = block_[2 * static_cast<std::size_t>(i)];
        const std::int16_t right = block_[2 * static_cast<std::size_t>(i) + 1];
        std::int16_t* frame = out + static_cast<std::ptrdiff_t>(i) * channels_;
        if (channels_ == 1) {
            frame[0] = static_cast<std::int16_t>((left + right) / 2);
        } else {
            frame[0] = left;
            frame[1] = right;
            for (int c = 2; c < channels_; ++c) frame[c] = 0;
        }
    }
    bool endsHere = false;
    if (player_ && !tuneEnded_ && calls_->fluid_player_get_status(player_) == FLUID_PLAYER_DONE)
        endsHere = tuneEnded_ = true;
    // Once the tune is over, fading voices still sound; after them, nothing is rendered.
    const bool sounding =
        (player_ != nullptr && !tuneEnded_) || calls_->fluid_synth_get_active_voice_count(synth_) > 0;
    lock.lock();
    if (epoch != epoch_) return;  // stopped or replaced meanwhile: a command waits
    const std::size_t at = (ringRead_ + ringFill_) % ring_.size();
    const std::size_t first = std::min(piece_.size(), ring_.size() - at);
    std::memcpy(ring_.data() + at, piece_.data(), first);
    std::memcpy(ring_.data(), piece_.data() + first, piece_.size() - first);
    ringFill_ += piece_.size();
    written_ += piece_.size();
    if (endsHere) endAt_ = written_;
    sounding_ = sounding;
}

bool MidiSynth::beginTune(Command& command) {
    endTune();
    if (playingFont_ >= 0) calls_->fluid_synth_sfunload(synth_, playingFont_, 1);
    playingFont_ = command.font;
    tuneEnded_ = true;
    player_ = calls_->new_fluid_player(synth_);
    if (!player_) return false;
    calls_->fluid_player_set_playback_callback(player_, &MidiSynth::playEvent, this);
    // The player keeps its own copy of the bytes.
    if (calls_->fluid_player_add_mem(player_, command.tune.data(), command.tune.size()) != FLUID_OK ||
        calls_->fluid_player_play(player_) != FLUID_OK) {
        endTune();
        return false;
    }
    tuneEnded_ = false;
    return true;
}

void MidiSynth::endTune() {
    if (player_) calls_->delete_fluid_player(player_);
    player_ = nullptr;
    calls_->fluid_synth_all_sounds_off(synth_, -1);
    calls_->fluid_synth_system_reset(synth_);
}

// Every message the player sends: to the synthesiser, unless its tune is on its way out.
int MidiSynth::playEvent(void* self, fluid_midi_event_t* event) {
    auto* synth = static_cast<MidiSynth*>(self);
    if (synth->dropEvents_.load(std::memory_order_relaxed)) return FLUID_OK;
    return synth->calls_->fluid_synth_handle_midi_event(synth->synth_, event);
}

}  // namespace platform
