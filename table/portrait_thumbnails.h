// The portrait editor's thumbnails decoded on worker threads, so that opening the editor never
// waits for face.img's pictures: a camera photo takes over a second to decode, and the editor
// shows up to nineteen. A few decodes run at a time across the whole program, and together
// they stay within what one picture may cost, so a face.img of photos takes no more memory at a
// time than decoding them one by one did. Only QImage crosses threads; each result reaches its
// thumbnail on the table's thread, where it becomes a pixmap.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace table {

struct ThumbnailLink;

class ThumbnailDecoder : public QObject {
  public:
    // `done` runs on this object's thread with a thumbnail's number and its picture (null when
    // the reader refused the picture).
    using Done = std::function<void(int number, const QImage& image)>;
    ThumbnailDecoder(QObject* parent, Done done);
    // Drops the pictures still waiting; a decode under way ends on its worker and is thrown away.
    ~ThumbnailDecoder() override;

    // Queues the picture (copied: the workers never touch the game's globals) to be decoded into
    // `box`, keeping its proportions.
    void queue(int number, std::string picture, QSize box);
    // Hands a result to `done` (called on this object's thread by the workers' posts).
    void deliver(int number, const QImage& image);

  private:
    Done done_;
    std::shared_ptr<ThumbnailLink> link_;
};

// The decode the workers run: the picture reader's, or a test's.
using ThumbnailDecode = std::function<QImage(std::string_view picture, QSize box)>;
// Replaces the decode for decoders made from now on (an empty one restores the reader's);
// returns the one it replaces.
ThumbnailDecode setThumbnailDecode(ThumbnailDecode decode);
// Waits until no thumbnail is waiting or being decoded (tests and benchmarks).
void waitForThumbnailDecodes();

}  // namespace table
