// Decoding each card picture once: a deal shows 84 faces and backs, and decoding them every
// time costs more than the rest of the deal. Each is decoded through the picture reader at the
// size a card shows it, so a group of camera-sized pictures costs the table no more memory than
// the shipped ones, and drawing a card copies its picture instead of scaling it.
#include "table/card_pictures.h"

#include <QGuiApplication>
#include <QHash>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/picture_reader.h"
#include "state/global_state.h"

namespace table {

namespace {

// What a cached picture was decoded from. The bytes are told by their length and a seeded hash
// instead of a copy of them: a group reloaded with other bytes decodes again. The screen's
// pixel ratio is part of it, since it sets the size decoded.
struct Source {
    std::size_t length = 0;
    std::size_t hash = 0;
    qreal ratio = 0;
    bool operator==(const Source&) const = default;
};

struct CachedPicture {
    bool decoded = false;
    Source source;
    QPixmap picture;
};

qreal screenRatio() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap decodeCard(std::string_view bytes, QSize shown, qreal ratio) {
    const QSize box(static_cast<int>(std::ceil(shown.width() * ratio)),
                    static_cast<int>(std::ceil(shown.height() * ratio)));
    // Stretched: the card control draws its picture over the whole card.
    QPixmap picture = QPixmap::fromImage(platform::decodePicture(bytes, box, platform::PictureFit::Stretch));
    // A picture larger than the card is drawn at the card's size on a dense screen; a smaller
    // one keeps its own size, as it always has.
    if (ratio > 1 && (picture.width() > shown.width() || picture.height() > shown.height()))
        picture.setDevicePixelRatio(ratio);
    return picture;
}

QPixmap pictureOf(const std::vector<lanvorn::Picture>& group, std::vector<CachedPicture>& cache, int index,
                  QSize shown) {
    if (index < 1 || static_cast<std::size_t>(index) > group.size()) return {};
    const auto slot = static_cast<std::size_t>(index) - 1;
    if (cache.size() < group.size()) cache.resize(group.size());
    CachedPicture& cached = cache[slot];
    const std::string& bytes = group[slot];
    const qreal ratio = screenRatio();
    const Source source{
        bytes.size(),
        qHash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QHashSeed::globalSeed()),
        ratio};
    if (!cached.decoded || cached.source != source) {
        cached.decoded = true;
        cached.source = source;
        cached.picture = QPixmap();  // the old picture goes before the new one is decoded
        cached.picture = decodeCard(bytes, shown, ratio);
    }
    return cached.picture;
}

}  // namespace

// Kept for the whole run (never destroyed: pictures must not outlive the application object).
QPixmap verticalCardPicture(int index) {
    static auto* cache = new std::vector<CachedPicture>;
    return pictureOf(lanvorn::globals().verticalCardImages, *cache, index, kUprightCardSize);
}

QPixmap horizontalCardPicture(int index) {
    static auto* cache = new std::vector<CachedPicture>;
    return pictureOf(lanvorn::globals().horizontalCardImages, *cache, index, kSidewaysCardSize);
}

QPixmap verticalCardBack() { return verticalCardPicture(lanvorn::globals().cardBackId); }
QPixmap horizontalCardBack() { return horizontalCardPicture(lanvorn::globals().cardBackId); }

}  // namespace table
