// Sound effects converted once and kept, by path. A play looks the file up by a stamp of what
// it is now (size, times, which file), so a replaced or rewritten effect is converted again,
// while the nine effects of a game are converted once each. A file refused as damaged is kept
// as refused too: playing it again costs one stat, not another read. The cache holds a bounded
// number of effects and bytes of samples; the least recently played one goes first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct Mix_Chunk;

namespace platform {

// What tells one version of a file from the next.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file (links followed, as a read follows them); nullopt for anything else.
std::optional<FileStamp> fileStamp(const std::string& path);

class EffectCache {
  public:
    static constexpr std::size_t kMaxEffects = 16;
    // About four effects of the longest kind; the game's nine take about 1.2 MB together.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // The effect kept for the file as `stamp` shows it: a chunk, or nullptr when the file was
    // refused. nullopt when nothing is kept for this version of the file.
    std::optional<std::shared_ptr<Mix_Chunk>> find(const std::string& path, const FileStamp& stamp);
    // Keeps a converted effect of `bytes` samples (or a refusal: chunk nullptr), replacing what
    // was kept for the path, and lets the least recently played go until the bounds hold. A chunk
    // that is still playing stays alive with its channel, which holds it too.
    void keep(const std::string& path, const FileStamp& stamp, std::shared_ptr<Mix_Chunk> chunk,
              std::size_t bytes);
    void clear();

    std::size_t size() const { return kept_.size(); }
    std::size_t bytes() const { return bytes_; }

  private:
    struct Kept {
        FileStamp stamp;
        std::shared_ptr<Mix_Chunk> chunk;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    void drop(std::map<std::string, Kept>::iterator it);

    std::map<std::string, Kept> kept_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
};

}  // namespace platform
