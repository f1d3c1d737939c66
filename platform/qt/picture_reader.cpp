// Decoding through QImageReader with a clip rectangle or a scaled size, after the picture's own
// headers have said what the decode will cost (platform/picture_header.h). The reader is given
// the format those headers name and nothing else, so no other image plugin is reached by
// content sniffing.
#include "platform/qt/picture_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>

#include "platform/decoder_input.h"
#include "platform/files.h"
#include "platform/picture_header.h"

namespace platform {

namespace {

bool exceeds(QSize size, QSize box) { return size.width() > box.width() || size.height() > box.height(); }

QSize keptSize(QSize size, QSize box, PictureFit fit) {
    if (fit != PictureFit::KeepAspect) return size.boundedTo(box);
    const QSize scaled = size.scaled(box, Qt::KeepAspectRatio);
    return QSize(std::max(scaled.width(), 1), std::max(scaled.height(), 1));
}

// For a decoder that cannot cut or scale while it reads: the same cut afterwards.
QImage bringDown(const QImage& image, QSize box, PictureFit fit) {
    if (!exceeds(image.size(), box)) return image;
    const QSize kept = keptSize(image.size(), box, fit);
    if (fit == PictureFit::TopLeft) return image.copy(QRect(QPoint(0, 0), kept));
    return image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

const char* formatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png:
            return "png";
        case PictureFormat::Jpeg:
            return "jpeg";
        case PictureFormat::Gif:
            return "gif";
        case PictureFormat::Bmp:
            return "bmp";
        case PictureFormat::Icon:
            return "ico";
    }
    return "";
}

}  // namespace

QImage decodePicture(std::string_view bytes, QSize box, PictureFit fit) {
    const auto header = readPictureHeader(bytes);
    if (!header) return {};
    const bool bounded = box.isValid() && !box.isEmpty();
    const QSize declared(static_cast<int>(std::min<std::uint32_t>(header->width, 0x7FFFFFFF)),
                         static_cast<int>(std::min<std::uint32_t>(header->height, 0x7FFFFFFF)));
    // Only JPEG and PNG decoders cut or scale while they read, and only they report the size
    // the headers give; the others are brought down afterwards.
    const bool readerCuts = header->format == PictureFormat::Jpeg || header->format == PictureFormat::Png;
    DecodeRequest request = DecodeRequest::Whole;
    QSize kept = declared;
    if (bounded && exceeds(declared, box)) {
        kept = keptSize(declared, box, fit);
        request = fit == PictureFit::TopLeft ? DecodeRequest::TopLeft : DecodeRequest::Scaled;
    }
    if (!affordable(decodeCost(*header, request, static_cast<std::uint32_t>(kept.width()),
                               static_cast<std::uint32_t>(kept.height())))) {
        return {};  // would cost more than any picture of the game may: damaged
    }

    const auto prepared = forDecoder(bytes, *header);
    const std::string_view given = prepared ? std::string_view(*prepared) : bytes;
    QByteArray data = QByteArray::fromRawData(given.data(), static_cast<qsizetype>(given.size()));
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, formatName(header->format));
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    if (readerCuts && request == DecodeRequest::TopLeft) reader.setClipRect(QRect(QPoint(0, 0), kept));
    if (readerCuts && request == DecodeRequest::Scaled) reader.setScaledSize(kept);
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
