// The kept sound effects and their bounds.
#include "platform/qt/effect_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace platform {

std::optional<FileStamp> fileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const auto ns = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::uint64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

std::optional<std::shared_ptr<Mix_Chunk>> EffectCache::find(const std::string& path, const FileStamp& stamp) {
    const auto it = kept_.find(path);
    if (it == kept_.end() || !(it->second.stamp == stamp)) return std::nullopt;
    it->second.lastUse = ++clock_;
    return it->second.chunk;
}

void EffectCache::keep(const std::string& path, const FileStamp& stamp, std::shared_ptr<Mix_Chunk> chunk,
                       std::size_t bytes) {
    if (const auto old = kept_.find(path); old != kept_.end()) drop(old);
    if (bytes > kMaxBytes) return;  // never kept; the converter's bound keeps effects far below
    kept_[path] = Kept{stamp, std::move(chunk), bytes, ++clock_};
    bytes_ += bytes;
    while (kept_.size() > kMaxEffects || bytes_ > kMaxBytes) {
        const auto oldest = std::min_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        drop(oldest);
    }
}

void EffectCache::drop(std::map<std::string, Kept>::iterator it) {
    bytes_ -= it->second.bytes;
    kept_.erase(it);
}

void EffectCache::clear() {
    kept_.clear();
    bytes_ = 0;
}

}  // namespace platform
