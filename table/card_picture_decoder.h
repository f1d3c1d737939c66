// Card pictures decoded on worker threads, so that a group of large pictures never holds up the
// table: the pictures are queued when a group is read, in the order the table will want them,
// and a picture the table asks for moves to the head of the queue. Each goes through the picture
// reader with its limits per picture, and every result is kept at a card's size. The memory of
// the decodes under way together stays within what one picture may cost (a second one starts
// beside the first only when both fit), so a whole group ahead costs no more memory at a time
// than decoding its pictures one by one did. Only QImage crosses threads; the table turns the
// results into pixmaps on its own thread.
#pragma once

#include <QImage>
#include <QSize>
#include <QThreadPool>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace table {

// The most pixels a card shown at `shown` keeps on a screen of this pixel ratio.
QSize cardBox(QSize shown, qreal ratio);
// The picture in `bytes` stretched to at most cardBox(shown, ratio), marked with the ratio when
// it was brought down to that box.
QImage decodeCardImage(std::string_view bytes, QSize shown, qreal ratio);

class CardPictureDecoder {
  public:
    // Which picture: the group (0 upright, 1 sideways) and its 0-based position.
    using Key = std::pair<int, int>;
    using Clock = std::chrono::steady_clock;

    struct Job {
        Key key;
        std::uint64_t ticket = 0;  // a job queued again for the same key gets a new ticket
        std::string picture;       // a copy: the workers never touch the game's globals
        QSize shown;               // the card's size
        qreal ratio = 1;
        int rank = 0;             // smaller first
        std::uint64_t bytes = 0;  // the memory the decode may hold, as the reader prices it
    };

    // `finished` runs on the worker after each result (it posts to the table's thread).
    explicit CardPictureDecoder(std::function<void()> finished);
    ~CardPictureDecoder();

    // Queues a job in rank order, in place of any job of its key still waiting.
    void queue(Job job);
    // Moves the key's waiting job to the head of the queue.
    void hurry(Key key);
    // Decodes the key's waiting job on the calling thread (a picture too small to hand over).
    void decodeHere(Key key);
    // The result of the key's job with this ticket, once; waits for it until `deadline` (no
    // deadline: until it is done). Nullopt when it is not done by then.
    std::optional<QImage> take(Key key, std::uint64_t ticket, std::optional<Clock::time_point> deadline);
    // Drops the waiting jobs and waits for those being decoded.
    void stop();

  private:
    enum class State { Queued, Running, Done, Taken };
    struct Entry {
        std::uint64_t ticket = 0;
        State state = State::Queued;
        QImage image;
    };

    // Starts the first waiting jobs while workers and memory allow (the lock held).
    void startWaiting();
    void run(Job job);
    void finish(const Job& job, QImage image);

    std::function<void()> finished_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queued_;
    std::map<Key, Entry> entries_;
    int hurried_ = 0;  // ranks below every ordinary rank, each hurried job before the last one
    int running_ = 0;
    std::uint64_t runningBytes_ = 0;
    QThreadPool pool_;
};

}  // namespace table
