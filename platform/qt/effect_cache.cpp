// The kept sound effects and their bounds.
#include "platform/qt/effect_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace platform {

// Links are followed by stat, and anything but a regular file gives nullopt. Each time becomes one
// nanosecond count, so tv_sec 2 and tv_nsec 5 give 2000000005.
std::optional<FileStamp> fileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const auto ns = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::uint64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

// The key is the hash of the bytes XORed with the length times a fixed odd constant.
std::uint64_t contentKey(std::string_view bytes) {
    // The length in the key too: two versions must agree in both to be taken for each other.
    const std::uint64_t key =
        std::hash<std::string_view>{}(bytes) ^ (std::uint64_t{bytes.size()} * 0x9E3779B97F4A7C15u);
    return key != 0 ? key : 1;  // 0 stands for bytes never read
}

// Only an exact stamp match hits. A hit raises lastUse, so eviction spares this entry longest. The
// optional may hold nullptr for a refused file.
std::optional<std::shared_ptr<Mix_Chunk>> EffectCache::find(const std::string& path, const FileStamp& stamp) {
    const auto it = kept_.find(path);
    if (it == kept_.end() || !(it->second.stamp == stamp)) return std::nullopt;
    it->second.lastUse = ++clock_;
    return it->second.chunk;
}

std::optional<std::shared_ptr<Mix_Chunk>> EffectCache::findSame(const std::string& path,
                                                                const FileStamp& stamp,
                                                                std::uint64_t content) {
    const auto it = kept_.find(path);
    // The stamp is ignored here. Entries with content 0 never match, which covers refusals and
    // keeps made without a key.
    if (it == kept_.end() || it->second.content == 0 || it->second.content != content) return std::nullopt;
    // The new stamp is stored, so the next play hits through find alone.
    it->second.stamp = stamp;
    it->second.lastUse = ++clock_;
    return it->second.chunk;
}

std::size_t EffectCache::heldBytes() const {
    std::size_t held = bytes_;
    // A let-go chunk counts only while some channel still owns it.
    for (const LetGo& g : letGo_)
        if (!g.chunk.expired()) held += g.bytes;
    return held;
}

void EffectCache::releaseEnded() {
    std::erase_if(letGo_, [](const LetGo& g) { return g.chunk.expired(); });
}

void EffectCache::forget(const std::string& path) {
    if (const auto it = kept_.find(path); it != kept_.end()) drop(it);
}

bool EffectCache::makeRoom(std::size_t bytes) {
    releaseEnded();
    if (bytes > kMaxBytes) return false;
    // An entry whose chunk use_count is 1 or less is one no channel holds. This includes refusals,
    // whose empty pointer counts 0.
    while (heldBytes() + bytes > kMaxBytes) {
        // Letting a playing effect go frees nothing until it ends.
        auto oldest = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->second.chunk.use_count() <= 1 &&
                (oldest == kept_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == kept_.end()) return false;
        drop(oldest);
    }
    return true;
}

void EffectCache::keep(const std::string& path, const FileStamp& stamp, std::shared_ptr<Mix_Chunk> chunk,
                       std::size_t bytes, std::uint64_t content) {
    releaseEnded();
    if (const auto old = kept_.find(path); old != kept_.end()) drop(old);
    // A chunk over the bound is never stored. So after the loop below drops older entries, the new
    // one, with the highest clock, is left.
    if (bytes > kMaxBytes) return;  // never kept; the converter's bound keeps effects far below
    kept_[path] = Kept{stamp, content, std::move(chunk), bytes, ++clock_};
    bytes_ += bytes;
    // Eviction here ignores whether an effect plays. drop moves a playing one to letGo_ instead.
    while (kept_.size() > kMaxEffects || bytes_ > kMaxBytes) {
        const auto oldest = std::min_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        drop(oldest);
    }
}

void EffectCache::drop(std::map<std::string, Kept>::iterator it) {
    bytes_ -= it->second.bytes;
    // Only a chunk some channel also holds goes to letGo_, so heldBytes still counts it until that
    // channel lets go.
    if (it->second.chunk && it->second.chunk.use_count() > 1)
        letGo_.push_back({it->second.chunk, it->second.bytes});
    kept_.erase(it);
}

void EffectCache::clear() {
    kept_.clear();
    letGo_.clear();
    bytes_ = 0;
}

}  // namespace platform
