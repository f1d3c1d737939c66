// Decoding each card picture once: a deal shows 84 faces and backs, and decoding them every
// time costs more than the rest of the deal.
#include "table/card_pictures.h"

#include <string>
#include <vector>

#include "state/global_state.h"

namespace table {

namespace {

struct CachedPicture {
    bool decoded = false;
    std::string bytes;  // what was decoded; a group reloaded with other bytes decodes again
    QPixmap picture;
};

QPixmap pictureOf(const std::vector<lanvorn::Picture>& group, std::vector<CachedPicture>& cache, int index) {
    if (index < 1 || static_cast<std::size_t>(index) > group.size()) return {};
    const auto slot = static_cast<std::size_t>(index) - 1;
    if (cache.size() < group.size()) cache.resize(group.size());
    CachedPicture& cached = cache[slot];
    const std::string& bytes = group[slot];
    if (!cached.decoded || cached.bytes != bytes) {
        cached.decoded = true;
        cached.bytes = bytes;
        cached.picture = QPixmap();
        cached.picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                    static_cast<uint>(bytes.size()));
    }
    return cached.picture;
}

}  // namespace

// Kept for the whole run (never destroyed: pictures must not outlive the application object).
QPixmap verticalCardPicture(int index) {
    static auto* cache = new std::vector<CachedPicture>;
    return pictureOf(lanvorn::globals().verticalCardImages, *cache, index);
}

QPixmap horizontalCardPicture(int index) {
    static auto* cache = new std::vector<CachedPicture>;
    return pictureOf(lanvorn::globals().horizontalCardImages, *cache, index);
}

QPixmap verticalCardBack() { return verticalCardPicture(lanvorn::globals().cardBackId); }
QPixmap horizontalCardBack() { return horizontalCardPicture(lanvorn::globals().cardBackId); }

}  // namespace table
