// Sound effects through SDL2_mixer: each file converted once to the mixer's format and kept.
// Converting is the costly part of a play (a long or low-rate file took seconds and hundreds of
// megabytes on every card click), so a play of a kept effect only starts a channel, and a file
// whose header promises too much is refused before any conversion. The converted samples are
// kept in a buffer of their own length: the mixer's loader would keep its whole working buffer,
// several times the samples, and a header claiming more data than the file holds made SDL set
// aside the whole claim.
#include <sys/mman.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/files.h"
#include "platform/qt/audio.h"
#include "platform/qt/sdl_calls.h"
#include "platform/wave_shape.h"

namespace platform {

using sdl_calls::sdl;

namespace {

// An effect asked for before the device was open still sounds if the device opens this soon.
constexpr auto kEffectFreshness = std::chrono::milliseconds(1000);
// What the device is asked for; until it is open, effects are priced in this format.
constexpr MixFormat kAskedFormat{SdlAudio::kSampleRate, 2, 2};

MixFormat openFormat() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (sdl().Mix_QuerySpec(&rate, &format, &channels) == 0) return kAskedFormat;
    return MixFormat{rate, channels, SDL_AUDIO_BITSIZE(format) / 8};
}

// An effect file as the decoder gets it: its data chunk claims no more than the file holds.
std::optional<std::string> readEffectFile(const std::string& path) {
    auto bytes = readWholeFile(path, kMaxSoundEffectBytes);
    if (bytes) fitDataChunkToFile(*bytes);
    return bytes;
}

// Where the converter works: pages of the system's, handed back whole when done. A large block
// from the heap may stay in the process after it is freed.
class ConverterBuffer {
  public:
    explicit ConverterBuffer(std::size_t bytes) : bytes_(bytes) {
        void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages != MAP_FAILED) data_ = static_cast<Uint8*>(pages);
    }
    ~ConverterBuffer() {
        if (data_) ::munmap(data_, bytes_);
    }
    ConverterBuffer(const ConverterBuffer&) = delete;
    ConverterBuffer& operator=(const ConverterBuffer&) = delete;
    Uint8* data() const { return data_; }

  private:
    std::size_t bytes_;
    Uint8* data_ = nullptr;
};

// A chunk that plays `length` bytes of `samples` from a copy that it owns, of just that length.
std::shared_ptr<Mix_Chunk> chunkOf(const Uint8* samples, std::size_t length) {
    auto* own = static_cast<Uint8*>(std::malloc(length > 0 ? length : 1));
    if (!own) return nullptr;
    if (length > 0) std::memcpy(own, samples, length);
    Mix_Chunk* chunk = sdl().Mix_QuickLoad_RAW(own, static_cast<Uint32>(length));
    if (!chunk) {
        std::free(own);
        return nullptr;
    }
    return std::shared_ptr<Mix_Chunk>(chunk, [own](Mix_Chunk* c) {
        sdl().Mix_FreeChunk(c);  // stops any channel still playing it first
        std::free(own);
    });
}

}  // namespace

void SdlAudio::stopEffects() {
    {
        std::lock_guard lock(mutex_);
        pendingEffects_.clear();
    }
    if (state_ != State::Open) return;
    sdl().Mix_HaltChannel(-1);
    freeFinishedChannels();
}

void SdlAudio::freeFinishedChannels() {
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        std::shared_ptr<Mix_Chunk>& chunk = channels_[static_cast<std::size_t>(channel)];
        if (chunk && !sdl().Mix_Playing(channel)) chunk.reset();
    }
    effects_.releaseEnded();
}

bool SdlAudio::playEffect(const std::string& path) {
    if (state_ == State::Failed || path.empty()) return false;
    // Only regular files: a link to /dev/zero or a pipe would never end.
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp) return false;
    if (state_ == State::Open) {
        std::shared_ptr<Mix_Chunk> chunk = keptEffect(path, *stamp, nullptr);
        return chunk && playChunk(std::move(chunk));
    }
    // The first sound of the session: the loader opens the device, and the effect plays then.
    // Until the decoder can look at it, the header tells whether it may play.
    if (const auto kept = effects_.find(path, *stamp); kept && !*kept) return false;
    auto bytes = readEffectFile(path);
    if (!bytes || !convertedEffectBytes(*bytes, kAskedFormat)) {
        effects_.keep(path, *stamp, nullptr, 0);
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        if (pendingEffects_.size() < kEffectChannels)
            pendingEffects_.push_back({path, *stamp, std::move(*bytes), std::chrono::steady_clock::now()});
        openRequested_ = true;
    }
    if (!startLoader()) {
        std::lock_guard lock(mutex_);
        pendingEffects_.clear();
        openRequested_ = false;
        return false;
    }
    wake_.notify_one();
    return true;
}

std::shared_ptr<Mix_Chunk> SdlAudio::keptEffect(const std::string& path, const FileStamp& stamp,
                                                const std::string* bytes) {
    if (auto kept = effects_.find(path, stamp)) return *kept;
    // Read ourselves, within the limit: only a regular file of a sane size reaches the decoder.
    std::optional<std::string> read;
    if (bytes == nullptr) {
        read = readEffectFile(path);
        if (!read) {
            effects_.keep(path, stamp, nullptr, 0);
            return nullptr;
        }
        bytes = &*read;
    }
    const MixFormat mix = openFormat();
    const std::optional<std::size_t> priced = convertedEffectBytes(*bytes, mix);
    if (!priced) {
        effects_.keep(path, stamp, nullptr, 0);
        return nullptr;
    }
    // Written anew with the same bytes (a copy over it, a tool that saves all it holds): no change.
    const std::uint64_t content = contentKey(*bytes);
    if (auto same = effects_.findSame(path, stamp, content)) return *same;
    effects_.forget(path);  // the version kept is gone from the file
    // Effects still playing may hold all the memory effects may have: this one is skipped, as
    // when every channel is busy, and converted at a later play.
    freeFinishedChannels();
    if (!effects_.makeRoom(*priced)) return nullptr;
    std::shared_ptr<Mix_Chunk> chunk = convertEffect(*bytes, mix);
    effects_.keep(path, stamp, chunk, chunk ? chunk->alen : 0, content);
    return chunk;
}

std::shared_ptr<Mix_Chunk> SdlAudio::convertEffect(const std::string& bytes, const MixFormat& mix) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (sdl().Mix_QuerySpec(&rate, &format, &channels) == 0) return nullptr;
    SDL_RWops* source = sdl().SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return nullptr;
    ++effectsConverted_;
    SDL_AudioSpec spec{};
    Uint8* decoded = nullptr;
    Uint32 decodedLength = 0;
    if (!sdl().SDL_LoadWAV_RW(source, 1, &spec, &decoded, &decodedLength)) return nullptr;
    std::unique_ptr<Uint8, void (*)(Uint8*)> wav(decoded, [](Uint8* b) { sdl().SDL_FreeWAV(b); });
    // The conversion the mixer's own loader makes, so that an effect sounds as it always did.
    SDL_AudioCVT cvt{};
    if (sdl().SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, format,
                                static_cast<Uint8>(channels), rate) < 0)
        return nullptr;
    std::shared_ptr<Mix_Chunk> chunk;
    const std::size_t frame = std::size_t{SDL_AUDIO_BITSIZE(spec.format) / 8u} * spec.channels;
    const std::size_t length = frame == 0 ? 0 : decodedLength - decodedLength % frame;
    if (!cvt.needed || length == 0) {
        chunk = chunkOf(wav.get(), cvt.needed ? 0 : decodedLength);
    } else {
        ConverterBuffer work(length * static_cast<std::size_t>(cvt.len_mult));
        if (!work.data()) return nullptr;
        std::memcpy(work.data(), wav.get(), length);
        wav.reset();
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (sdl().SDL_ConvertAudio(&cvt) < 0) return nullptr;
        chunk = chunkOf(work.data(), static_cast<std::size_t>(cvt.len_cvt));
    }
    // Should the decoder read the file otherwise than its header says, the bound still holds.
    if (chunk && chunk->alen > maxConvertedEffectBytes(mix)) return nullptr;
    return chunk;
}

bool SdlAudio::playChunk(std::shared_ptr<Mix_Chunk> chunk) {
    freeFinishedChannels();
    const int channel = sdl().Mix_PlayChannel(-1, chunk.get(), 0);
    if (channel < 0) return false;  // every channel busy: this effect is skipped
    if (channel >= static_cast<int>(channels_.size())) {
        sdl().Mix_HaltChannel(channel);  // not ours to hold: it must not outlive the chunk
        return false;
    }
    // The channel was free, so a chunk still noted there has finished.
    channels_[static_cast<std::size_t>(channel)] = std::move(chunk);
    return true;
}

// On the GUI thread, once the loader has opened the device.
void SdlAudio::playPendingEffects() {
    std::vector<PendingEffect> effects;
    {
        std::lock_guard lock(mutex_);
        effects.swap(pendingEffects_);
    }
    if (state_ != State::Open) return;
    const auto now = std::chrono::steady_clock::now();
    for (const PendingEffect& effect : effects) {
        if (now - effect.asked > kEffectFreshness) continue;
        if (std::shared_ptr<Mix_Chunk> chunk = keptEffect(effect.path, effect.stamp, &effect.bytes))
            playChunk(std::move(chunk));
    }
}

}  // namespace platform
