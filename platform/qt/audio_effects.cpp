// Sound effects through SDL2_mixer: each file converted once to the mixer's format and kept.
// Converting is the costly part of a play (a long or low-rate file took seconds and hundreds of
// megabytes on every card click), so a play of a kept effect only starts a channel, and a file
// whose header promises too much is refused before any conversion.
#include <chrono>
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
    auto bytes = readWholeFile(path, kMaxSoundEffectBytes);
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
        read = readWholeFile(path, kMaxSoundEffectBytes);
        if (read) bytes = &*read;
    }
    std::shared_ptr<Mix_Chunk> chunk = bytes ? convertEffect(*bytes) : nullptr;
    effects_.keep(path, stamp, chunk, chunk ? chunk->alen : 0);
    return chunk;
}

std::shared_ptr<Mix_Chunk> SdlAudio::convertEffect(const std::string& bytes) {
    const MixFormat mix = openFormat();
    if (!convertedEffectBytes(bytes, mix)) return nullptr;
    SDL_RWops* source = sdl().SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return nullptr;
    ++effectsConverted_;
    // The chunk holds the converted samples; the file's bytes may go after this.
    Mix_Chunk* loaded = sdl().Mix_LoadWAV_RW(source, 1);
    if (!loaded) return nullptr;
    std::shared_ptr<Mix_Chunk> chunk(loaded, [](Mix_Chunk* c) { sdl().Mix_FreeChunk(c); });
    // Should the decoder read the file otherwise than its header says, the bound still holds.
    if (chunk->alen > maxConvertedEffectBytes(mix)) return nullptr;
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
