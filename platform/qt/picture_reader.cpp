// Decoding through QImageReader with a clip rectangle or a scaled size.
#include "platform/qt/picture_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>

#include "platform/files.h"

namespace platform {

namespace {

bool exceeds(QSize size, QSize box) { return size.width() > box.width() || size.height() > box.height(); }

QSize keptSize(QSize size, QSize box, PictureFit fit) {
    if (fit != PictureFit::KeepAspect) return size.boundedTo(box);
    const QSize scaled = size.scaled(box, Qt::KeepAspectRatio);
    return QSize(std::max(scaled.width(), 1), std::max(scaled.height(), 1));
}

// For a decoder that cannot tell the size before decoding (GIF): the same cut afterwards.
QImage bringDown(const QImage& image, QSize box, PictureFit fit) {
    if (!exceeds(image.size(), box)) return image;
    const QSize kept = keptSize(image.size(), box, fit);
    if (fit == PictureFit::TopLeft) return image.copy(QRect(QPoint(0, 0), kept));
    return image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QImage decodePicture(std::string_view bytes, QSize box, PictureFit fit) {
    if (bytes.empty()) return {};
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    const QSize declared = reader.size();
    const bool bounded = box.isValid() && !box.isEmpty();
    if (bounded && declared.isValid() && exceeds(declared, box)) {
        const QSize kept = keptSize(declared, box, fit);
        if (fit == PictureFit::TopLeft)
            reader.setClipRect(QRect(QPoint(0, 0), kept));
        else
            reader.setScaledSize(kept);
    }
    QImage image = reader.read();
    if (image.isNull() || !bounded) return image;
    return bringDown(image, box, fit);
}

QPixmap pictureFromBytes(std::string_view bytes, QSize box, PictureFit fit) {
    return QPixmap::fromImage(decodePicture(bytes, box, fit));
}

QPixmap pictureFromFile(const std::string& path, QSize box, PictureFit fit) {
    if (path.empty()) return {};
    const auto bytes = readWholeFile(path, kMaxPictureBytes);
    if (!bytes) return {};
    return pictureFromBytes(*bytes, box, fit);
}

}  // namespace platform
