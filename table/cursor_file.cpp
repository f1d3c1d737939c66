// Reading a Windows cursor file: an icon file whose type is 2 and whose directory entry keeps
// the hot spot where an icon keeps its planes and bit count. The picture goes through the one
// picture reader, bounded to a pointer's size.
#include "table/cursor_file.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cstdint>

#include "platform/files.h"
#include "platform/qt/picture_reader.h"

namespace table {

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;

std::uint32_t littleEndian(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint32_t bigEndian32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The size of the first picture as its own data gives it, which is what the hot spot counts in:
// the directory entry's bytes say 0 (256) for anything of 256 and more. A PNG picture names its
// size in its header; a bitmap in its info header, whose height counts the colour rows and the
// mask rows together.
QSize storedSize(const std::string& data) {
    const auto entryByte = [&](std::size_t at) {
        const int v = static_cast<unsigned char>(data[kDirectorySize + at]);
        return v == 0 ? 256 : v;
    };
    const QSize listed(entryByte(0), entryByte(1));
    const std::size_t offset = littleEndian(data, kDirectorySize + 12, 4);
    if (offset >= data.size() || data.size() - offset < 24) return listed;
    static const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);
    if (data.compare(offset, kPngSignature.size(), kPngSignature) == 0) {
        const std::uint32_t w = bigEndian32(data, offset + 16), h = bigEndian32(data, offset + 20);
        if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return listed;
        return QSize(static_cast<int>(w), static_cast<int>(h));
    }
    const auto w = static_cast<std::int32_t>(littleEndian(data, offset + 4, 4));
    const auto h = static_cast<std::int32_t>(littleEndian(data, offset + 8, 4));
    if (w <= 0 || h == 0 || h == INT32_MIN) return listed;
    return QSize(w, std::max(1, (h < 0 ? -h : h) / 2));
}

// A hot spot of the stored picture, on the picture as read (scaled or not), inside it.
int placeHotSpot(int hot, int stored, int read) {
    if (stored > read && stored > 0) hot = static_cast<int>(static_cast<std::int64_t>(hot) * read / stored);
    return std::clamp(hot, 0, read - 1);
}

}  // namespace

std::optional<QCursor> cursorFromFile(const std::string& path) {
    const auto bytes = platform::readWholeFile(path, platform::kMaxPictureBytes);
    if (!bytes || bytes->size() < kDirectorySize + kEntrySize) return std::nullopt;
    std::string data = *bytes;
    if (littleEndian(data, 0, 2) != 0 || littleEndian(data, 2, 2) != 2 || littleEndian(data, 4, 2) < 1)
        return std::nullopt;
    const int hotX = static_cast<int>(littleEndian(data, kDirectorySize + 4, 2));
    const int hotY = static_cast<int>(littleEndian(data, kDirectorySize + 6, 2));
    const QSize stored = storedSize(data);
    // Read it as an icon: type 1, and where the cursor keeps its hot spot one plane and no bit
    // count (the picture's own header gives that). A hot spot there that is no plausible plane
    // and bit count would make the file look like no icon at all.
    data[2] = 1;
    data[kDirectorySize + 4] = 1;
    data[kDirectorySize + 5] = 0;
    data[kDirectorySize + 6] = 0;
    data[kDirectorySize + 7] = 0;
    const QImage picture = platform::decodePicture(data, kLargestCursor, platform::PictureFit::KeepAspect);
    if (picture.isNull()) return std::nullopt;
    return QCursor(QPixmap::fromImage(picture), placeHotSpot(hotX, stored.width(), picture.width()),
                   placeHotSpot(hotY, stored.height(), picture.height()));
}

}  // namespace table
