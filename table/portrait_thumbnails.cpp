// One queue for every thumbnail decoder, run on Qt's global thread pool: at most two decodes at
// once, the second only when both fit in one picture's memory.
#include "table/portrait_thumbnails.h"

#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/picture_header.h"
#include "platform/qt/picture_reader.h"

namespace table {

// What a worker may reach of its decoder: null once the decoder is gone (guarded by the queue's
// lock, which a worker holds while it posts a result).
struct ThumbnailLink {
    ThumbnailDecoder* receiver = nullptr;
    ThumbnailDecode decode;
};

namespace {

constexpr int kAtOnce = 2;

struct Job {
    std::shared_ptr<ThumbnailLink> link;
    int number = 0;
    std::string picture;
    QSize box;
    std::uint64_t bytes = 0;  // the memory the decode may hold, as the reader prices it
};

struct Queue {
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Job> waiting;
    int running = 0;
    std::uint64_t runningBytes = 0;
};

Queue& workQueue() {
    static Queue q;
    return q;
}

ThumbnailDecode& decodeInUse() {
    static ThumbnailDecode decode;
    return decode;
}

QImage readerDecode(std::string_view picture, QSize box) {
    return platform::decodePicture(picture, box, platform::PictureFit::KeepAspect);
}

// The memory decoding the picture into the box holds (nothing for data that is no picture: the
// reader refuses it before decoding).
std::uint64_t priceOf(std::string_view picture, QSize box) {
    const auto header = platform::readPictureHeader(picture);
    if (!header) return 0;
    const QSize whole(static_cast<int>(std::min<std::uint32_t>(header->width, 1u << 30)),
                      static_cast<int>(std::min<std::uint32_t>(header->height, 1u << 30)));
    const bool larger = whole.width() > box.width() || whole.height() > box.height();
    const QSize kept = larger ? whole.scaled(box, Qt::KeepAspectRatio) : whole;
    return platform::decodeCost(
               *header, larger ? platform::DecodeRequest::Scaled : platform::DecodeRequest::Whole,
               static_cast<std::uint32_t>(kept.width()), static_cast<std::uint32_t>(kept.height()))
        .bytes;
}

void run(Job job);

// Starts the first waiting jobs while workers and memory allow (the lock held). In queue order,
// so the thumbnails fill in as they stand on the panel.
void startWaiting(Queue& q) {
    while (!q.waiting.empty() && q.running < kAtOnce &&
           (q.running == 0 || q.runningBytes + q.waiting.front().bytes <= platform::kMaxDecodeBytes)) {
        Job job = std::move(q.waiting.front());
        q.waiting.pop_front();
        ++q.running;
        q.runningBytes += job.bytes;
        QThreadPool::globalInstance()->start([job = std::move(job)]() mutable { run(std::move(job)); });
    }
}

void run(Job job) {
    const QImage image = job.link->decode ? job.link->decode(job.picture, job.box) : QImage();
    Queue& q = workQueue();
    std::lock_guard lock(q.mutex);
    --q.running;
    q.runningBytes -= job.bytes;
    if (ThumbnailDecoder* receiver = job.link->receiver) {
        // Posted under the lock: the decoder cannot be destroyed meanwhile, and destroying it
        // later drops the posted call with it.
        QMetaObject::invokeMethod(
            receiver, [receiver, number = job.number, image] { receiver->deliver(number, image); },
            Qt::QueuedConnection);
    }
    startWaiting(q);
    if (q.running == 0 && q.waiting.empty()) q.idle.notify_all();
}

}  // namespace

ThumbnailDecoder::ThumbnailDecoder(QObject* parent, Done done)
    : QObject(parent), done_(std::move(done)), link_(std::make_shared<ThumbnailLink>()) {
    link_->receiver = this;
    link_->decode = decodeInUse() ? decodeInUse() : ThumbnailDecode(readerDecode);
}

ThumbnailDecoder::~ThumbnailDecoder() {
    Queue& q = workQueue();
    std::lock_guard lock(q.mutex);
    link_->receiver = nullptr;
    std::erase_if(q.waiting, [&](const Job& job) { return job.link == link_; });
    if (q.running == 0 && q.waiting.empty()) q.idle.notify_all();
}

void ThumbnailDecoder::queue(int number, std::string picture, QSize box) {
    const std::uint64_t bytes = priceOf(picture, box);
    Queue& q = workQueue();
    std::lock_guard lock(q.mutex);
    q.waiting.push_back(Job{link_, number, std::move(picture), box, bytes});
    startWaiting(q);
}

void ThumbnailDecoder::deliver(int number, const QImage& image) {
    if (done_) done_(number, image);
}

ThumbnailDecode setThumbnailDecode(ThumbnailDecode decode) {
    ThumbnailDecode previous = std::move(decodeInUse());
    decodeInUse() = std::move(decode);
    return previous;
}

void waitForThumbnailDecodes() {
    Queue& q = workQueue();
    std::unique_lock lock(q.mutex);
    q.idle.wait(lock, [&] { return q.running == 0 && q.waiting.empty(); });
}

}  // namespace table
