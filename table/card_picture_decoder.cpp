// The workers behind the card pictures: a queue in rank order, a pool of at most two threads,
// and the results kept until the table's thread takes them.
#include "table/card_picture_decoder.h"

#include <QThread>
#include <algorithm>
#include <cmath>

#include "platform/picture_header.h"
#include "platform/qt/picture_reader.h"

namespace table {

QSize cardBox(QSize shown, qreal ratio) {
    return QSize(static_cast<int>(std::ceil(shown.width() * ratio)),
                 static_cast<int>(std::ceil(shown.height() * ratio)));
}

QImage decodeCardImage(std::string_view bytes, QSize shown, qreal ratio) {
    // Stretched: the card control draws its picture over the whole card.
    QImage image = platform::decodePicture(bytes, cardBox(shown, ratio), platform::PictureFit::Stretch);
    // A picture larger than the card is drawn at the card's size on a dense screen; a smaller
    // one keeps its own size, as it always has.
    if (ratio > 1 && (image.width() > shown.width() || image.height() > shown.height()))
        image.setDevicePixelRatio(ratio);
    return image;
}

CardPictureDecoder::CardPictureDecoder(std::function<void()> finished) : finished_(std::move(finished)) {
    // One core stays with the table; two workers at most bound the memory of decodes in flight.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
}

CardPictureDecoder::~CardPictureDecoder() { stop(); }

void CardPictureDecoder::queue(Job job) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(queued_, [&](const Job& waiting) { return waiting.key == job.key; });
        entries_[job.key] = Entry{job.ticket, State::Queued, {}};
        const auto at = std::find_if(queued_.begin(), queued_.end(),
                                     [&](const Job& waiting) { return waiting.rank > job.rank; });
        queued_.insert(at, std::move(job));
        startWaiting();
    }
}

void CardPictureDecoder::hurry(Key key) {
    std::lock_guard lock(mutex_);
    const auto it =
        std::find_if(queued_.begin(), queued_.end(), [&](const Job& job) { return job.key == key; });
    if (it == queued_.end()) return;
    Job job = std::move(*it);
    queued_.erase(it);
    job.rank = -++hurried_;
    queued_.push_front(std::move(job));
    startWaiting();
}

void CardPictureDecoder::decodeHere(Key key) {
    Job job;
    {
        std::lock_guard lock(mutex_);
        const auto it = std::find_if(queued_.begin(), queued_.end(),
                                     [&](const Job& waiting) { return waiting.key == key; });
        if (it == queued_.end()) return;  // being decoded already, or done
        job = std::move(*it);
        queued_.erase(it);
        entries_[key].state = State::Running;
    }
    finish(job, decodeCardImage(job.picture, job.shown, job.ratio));
}

std::optional<QImage> CardPictureDecoder::take(Key key, std::uint64_t ticket,
                                               std::optional<Clock::time_point> deadline) {
    std::unique_lock lock(mutex_);
    const auto settled = [&] {
        const auto it = entries_.find(key);
        return it == entries_.end() || it->second.ticket != ticket || it->second.state == State::Done ||
               it->second.state == State::Taken;
    };
    if (deadline)
        changed_.wait_until(lock, *deadline, settled);
    else
        changed_.wait(lock, settled);
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.ticket != ticket || it->second.state != State::Done)
        return std::nullopt;
    it->second.state = State::Taken;
    return std::move(it->second.image);
}

void CardPictureDecoder::stop() {
    {
        std::lock_guard lock(mutex_);
        for (const Job& job : queued_) entries_.erase(job.key);
        queued_.clear();
    }
    changed_.notify_all();
    pool_.waitForDone();
}

void CardPictureDecoder::startWaiting() {
    // In queue order: a job that must wait for memory keeps the ones behind it waiting too.
    while (!queued_.empty() && running_ < pool_.maxThreadCount() &&
           (running_ == 0 || runningBytes_ + queued_.front().bytes <= platform::kMaxDecodeBytes)) {
        Job job = std::move(queued_.front());
        queued_.pop_front();
        entries_[job.key].state = State::Running;
        ++running_;
        runningBytes_ += job.bytes;
        pool_.start([this, job = std::move(job)]() mutable { run(std::move(job)); });
    }
}

void CardPictureDecoder::run(Job job) {
    QImage image = decodeCardImage(job.picture, job.shown, job.ratio);
    {
        std::lock_guard lock(mutex_);
        --running_;
        runningBytes_ -= job.bytes;
        startWaiting();
    }
    finish(job, std::move(image));
    if (finished_) finished_();
}

void CardPictureDecoder::finish(const Job& job, QImage image) {
    {
        std::lock_guard lock(mutex_);
        Entry& entry = entries_[job.key];
        if (entry.ticket != job.ticket) return;  // queued again meanwhile: this result is stale
        entry.image = std::move(image);
        entry.state = State::Done;
    }
    changed_.notify_all();
}

}  // namespace table
