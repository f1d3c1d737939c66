// Sound effects converted once and kept, by path. A play looks the file up by a stamp of what
// it is now (size, times, which file), so a replaced or rewritten effect is converted again,
// while the nine effects of a game are converted once each; a file written anew with the same
// bytes keeps its effect. A file refused as damaged is kept as refused too: playing it again
// costs one stat, not another read. The cache holds a bounded number of effects and bytes of
// samples, the least recently played one going first; an effect it let go that still plays
// counts against the bytes until it ends, so the bound holds for what is really in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What tells the bytes of one version of a file from another's.
std::uint64_t contentKey(std::string_view bytes);

class EffectCache {
  public:
    static constexpr std::size_t kMaxEffects = 16;
    // About four effects of the longest kind; the game's nine take about 1.2 MB together.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // The effect kept for the file as `stamp` shows it: a chunk, or nullptr when the file was
    // refused. nullopt when nothing is kept for this version of the file.
    std::optional<std::shared_ptr<Mix_Chunk>> find(const std::string& path, const FileStamp& stamp);
    // The effect kept for the path when it was made from bytes of this `content` key: the file
    // was written anew with the same bytes. It is kept under the new stamp from now on.
    std::optional<std::shared_ptr<Mix_Chunk>> findSame(const std::string& path, const FileStamp& stamp,
                                                       std::uint64_t content);
    // Lets go of what is kept for the path (its file has changed).
    void forget(const std::string& path);
    // Lets kept effects that nothing plays go, least recently played first, until an effect of
    // `bytes` more fits within the bound with all that is held; false when it cannot fit now.
    bool makeRoom(std::size_t bytes);
    // Keeps a converted effect of `bytes` samples (or a refusal: chunk nullptr) made from bytes of
    // the `content` key (0: not known), replacing what was kept for the path, and lets the least
    // recently played go until the bounds hold. A chunk that is still playing stays alive with
    // its channel, which holds it too.
    void keep(const std::string& path, const FileStamp& stamp, std::shared_ptr<Mix_Chunk> chunk,
              std::size_t bytes, std::uint64_t content = 0);
    // Forgets the effects let go whose channels have ended (their chunks are freed then).
    void releaseEnded();
    void clear();

    std::size_t size() const { return kept_.size(); }
    // The bytes of the effects kept.
    std::size_t bytes() const { return bytes_; }
    // The bytes of every effect in memory: those kept and those let go that still play.
    std::size_t heldBytes() const;

  private:
    struct Kept {
        FileStamp stamp;
        std::uint64_t content = 0;
        std::shared_ptr<Mix_Chunk> chunk;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    struct LetGo {
        std::weak_ptr<Mix_Chunk> chunk;  // the channel playing it owns it
        std::size_t bytes = 0;
    };
    void drop(std::map<std::string, Kept>::iterator it);

    std::map<std::string, Kept> kept_;
    std::vector<LetGo> letGo_;  // let go while a channel played them
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
};

}  // namespace platform
