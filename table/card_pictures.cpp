// Decoding each card picture once, off the table's thread: a deal shows 84 faces and backs, and
// a group of large pictures (camera photos, 16-bit PNGs) takes seconds to decode, during which
// the table would answer nothing. The groups are queued for the workers when they are read
// (table/card_picture_decoder.h); a picture the table asks for is taken when it is done, waited
// for a little when it is not, and otherwise stands in as a blank card until its worker is done,
// when every card and preview that shows the blank card gets the picture. Pictures no larger
// than a card cost less to decode than to hand over and are decoded on the spot, so the shipped
// groups look and deal exactly as they always have.
#include "table/card_pictures.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/picture_header.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/card_picture_decoder.h"

namespace table {

namespace {

constexpr int kUpright = 0;
constexpr int kSideways = 1;
constexpr int kFirstBack = 22;
constexpr int kLastBack = 26;
constexpr int kDefaultBack = 23;
// A picture whose decode the reader prices at no more work than this (about five milliseconds;
// a card-size one takes a fraction of one) is not worth handing to a worker and waiting for.
constexpr std::uint64_t kDecodedOnTheSpotWork = 5'000'000;

// What a picture was decoded from. The bytes are told by their length and a seeded hash
// instead of a copy of them: a group reloaded with other bytes decodes again. The screen's
// pixel ratio is part of it, since it sets the size decoded.
struct Source {
    std::size_t length = 0;
    std::size_t hash = 0;
    qreal ratio = 0;
    bool operator==(const Source&) const = default;
};

Source sourceOf(const std::string& bytes, qreal ratio) {
    return {
        bytes.size(),
        qHash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QHashSeed::globalSeed()),
        ratio};
}

qreal screenRatio() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qGuiApp->devicePixelRatio() : 1.0;
}

const std::vector<lanvorn::Picture>& groupPictures(int group) {
    return group == kUpright ? lanvorn::globals().verticalCardImages
                             : lanvorn::globals().horizontalCardImages;
}

QSize shownSize(int group) { return group == kUpright ? kUprightCardSize : kSidewaysCardSize; }

// What decoding the picture to the box costs as the picture reader prices it (nothing for data
// that is no picture: the reader refuses it before decoding).
platform::DecodeCost priceOf(std::string_view bytes, QSize box) {
    const auto header = platform::readPictureHeader(bytes);
    if (!header) return {};
    const auto width = static_cast<std::uint32_t>(box.width());
    const auto height = static_cast<std::uint32_t>(box.height());
    const bool larger = header->width > width || header->height > height;
    return platform::decodeCost(*header,
                                larger ? platform::DecodeRequest::Scaled : platform::DecodeRequest::Whole,
                                std::min(header->width, width), std::min(header->height, height));
}

// A blank card, drawn as a card control draws one without a picture; one of its own per picture,
// so that the cards showing it can be found when the picture is done.
QPixmap blankCard(QSize shown, qreal ratio) {
    QPixmap blank(cardBox(shown, ratio));
    blank.setDevicePixelRatio(ratio);
    blank.fill(Qt::transparent);
    QPainter painter(&blank);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(QColor(250, 248, 240));
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(shown)).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    return blank;
}

// One picture of a group, on the table's thread.
struct Slot {
    bool queued = false;  // a job was queued for `source`
    Source source;
    std::uint64_t ticket = 0;
    bool onTheSpot = false;  // cheap enough to decode on the table's thread
    bool done = false;
    QPixmap picture;
    QPixmap blank;            // made when first shown
    bool blankShown = false;  // some card or preview shows `blank`
};

class CardPictures {
  public:
    CardPictures()
        : decoder_([this] {
              // Coalesced: one delivery on the table's thread for the results that came meanwhile.
              if (!deliveryPosted_.exchange(true))
                  QMetaObject::invokeMethod(
                      &context_, [this] { deliver(); }, Qt::QueuedConnection);
          }) {}

    QPixmap picture(int group, int index) {
        const auto& pictures = groupPictures(group);
        if (index < 1 || static_cast<std::size_t>(index) > pictures.size()) return {};
        const auto at = static_cast<std::size_t>(index) - 1;
        const qreal ratio = screenRatio();
        auto& groupSlots = slots_[group];
        if (groupSlots.size() < pictures.size()) groupSlots.resize(pictures.size());
        Slot& slot = groupSlots[at];
        if (!slot.queued || slot.source != sourceOf(pictures[at], ratio)) queueGroup(group, ratio);
        if (slot.done) return slot.picture;

        const CardPictureDecoder::Key key{group, static_cast<int>(at)};
        std::optional<QImage> image;
        if (slot.onTheSpot) {
            decoder_.decodeHere(key);
            image = decoder_.take(key, slot.ticket, std::nullopt);
        } else {
            decoder_.hurry(key);
            image = decoder_.take(key, slot.ticket, turnDeadline());
        }
        if (image) {
            settle(slot, std::move(*image));
            return slot.picture;
        }
        if (slot.blank.isNull()) slot.blank = blankCard(shownSize(group), ratio);
        slot.blankShown = true;
        return slot.blank;
    }

    // Queues every picture of the group whose bytes are not those its slot was queued for:
    // the current back first, then the faces, then the other backs.
    void queueGroup(int group, qreal ratio) {
        const auto& pictures = groupPictures(group);
        auto& groupSlots = slots_[group];
        groupSlots.resize(pictures.size());
        const int back = lanvorn::globals().cardBackId;
        const int firstBack = back >= kFirstBack && back <= kLastBack ? back : kDefaultBack;
        for (std::size_t at = 0; at < pictures.size(); ++at) {
            Slot& slot = groupSlots[at];
            const Source source = sourceOf(pictures[at], ratio);
            if (slot.queued && slot.source == source) continue;
            slot.queued = true;
            slot.source = source;
            slot.ticket = ++tickets_;
            slot.done = false;
            slot.picture = QPixmap();  // the old picture goes before the new one is decoded
            const platform::DecodeCost price = priceOf(pictures[at], cardBox(shownSize(group), ratio));
            slot.onTheSpot = price.work <= kDecodedOnTheSpotWork;
            const int index = static_cast<int>(at) + 1;
            const int tier = index == firstBack ? 0 : (index < kFirstBack ? 1 : 2);
            decoder_.queue({{group, static_cast<int>(at)},
                            slot.ticket,
                            pictures[at],
                            shownSize(group),
                            ratio,
                            tier * 1000 + group * 100 + index,
                            price.bytes});
        }
    }

    void stop() { decoder_.stop(); }
    void setWait(int milliseconds) {
        wait_ = milliseconds;
        turnStarted_ = false;
    }

  private:
    void settle(Slot& slot, QImage image) {
        slot.picture = QPixmap::fromImage(std::move(image));
        slot.done = true;
    }

    // The table's thread waits for pictures at most `wait_` before it next handles input; the
    // budget starts again once the event loop has run.
    std::optional<CardPictureDecoder::Clock::time_point> turnDeadline() {
        if (wait_ < 0) return std::nullopt;
        if (!turnStarted_) {
            turnStarted_ = true;
            turnDeadline_ = CardPictureDecoder::Clock::now() + std::chrono::milliseconds(wait_);
            QTimer::singleShot(0, &context_, [this] { turnStarted_ = false; });
        }
        return turnDeadline_;
    }

    // The pictures done since the last delivery take the place of their blank cards.
    void deliver() {
        deliveryPosted_ = false;
        std::unordered_map<qint64, QPixmap> replacing;
        for (int group : {kUpright, kSideways}) {
            for (std::size_t at = 0; at < slots_[group].size(); ++at) {
                Slot& slot = slots_[group][at];
                if (!slot.blankShown || !slot.queued) continue;
                if (!slot.done) {
                    auto image = decoder_.take({group, static_cast<int>(at)}, slot.ticket,
                                               CardPictureDecoder::Clock::now());
                    if (!image) continue;
                    settle(slot, std::move(*image));
                }
                replacing.emplace(slot.blank.cacheKey(), slot.picture);
                slot.blankShown = false;
            }
        }
        if (replacing.empty()) return;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* card = qobject_cast<CardControl*>(widget)) {
                const auto it = replacing.find(card->picture().cacheKey());
                if (it != replacing.end()) card->setPicture(it->second);
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                const auto it = replacing.find(label->pixmap().cacheKey());
                if (it != replacing.end()) label->setPixmap(it->second);
            }
        }
    }

    QObject context_;  // lives on the table's thread: deliveries and the turn's end run there
    std::atomic<bool> deliveryPosted_{false};
    std::vector<Slot> slots_[2];
    std::uint64_t tickets_ = 0;
    int wait_ = kCardPictureWaitMs;
    bool turnStarted_ = false;
    CardPictureDecoder::Clock::time_point turnDeadline_;
    CardPictureDecoder decoder_;  // last: its workers stop before the rest goes
};

// Made on the table's thread at the first use; its workers are stopped when the application
// object goes, and the pictures it keeps are never destroyed (they must not outlive it).
CardPictures& cardPictures() {
    static CardPictures* pictures = [] {
        auto* made = new CardPictures;
        qAddPostRoutine([] { cardPictures().stop(); });
        return made;
    }();
    return *pictures;
}

}  // namespace

void prepareCardPictures() {
    const qreal ratio = screenRatio();
    cardPictures().queueGroup(kUpright, ratio);
    cardPictures().queueGroup(kSideways, ratio);
}

void setCardPictureWait(int milliseconds) { cardPictures().setWait(milliseconds); }

QPixmap verticalCardPicture(int index) { return cardPictures().picture(kUpright, index); }
QPixmap horizontalCardPicture(int index) { return cardPictures().picture(kSideways, index); }

QPixmap verticalCardBack() { return verticalCardPicture(lanvorn::globals().cardBackId); }
QPixmap horizontalCardBack() { return horizontalCardPicture(lanvorn::globals().cardBackId); }

}  // namespace table
