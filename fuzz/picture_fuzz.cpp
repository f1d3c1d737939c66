// The picture reader: any bytes are refused or decoded, and what the game asks for stays within
// its box. A picture decoded whole has exactly the size its headers gave, so the price of a
// decode, worked out from those headers, is the price of what the decoder builds; and what the
// decoder is given in place of the file reads as the same picture.
#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/decoder_input.h"
#include "platform/picture_header.h"
#include "platform/qt/picture_reader.h"

// The decoders' complaints about damaged data would bury the fuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto header = platform::readPictureHeader(bytes);
    if (header) {
        fuzz::check(header->width > 0 && header->height > 0, "a header without a size");
        for (auto request : {platform::DecodeRequest::Whole, platform::DecodeRequest::Scaled,
                             platform::DecodeRequest::TopLeft})
            platform::decodeCost(*header, request, 34, 34);
        if (const auto given = platform::forDecoder(bytes, *header)) {
            const auto again = platform::readPictureHeader(*given);
            fuzz::check(again && again->format == header->format && again->width == header->width &&
                            again->height == header->height,
                        "the decoder is given another picture than the headers priced");
        }
    }
    const QImage whole = platform::decodePicture(bytes, QSize(), platform::PictureFit::TopLeft);
    if (!whole.isNull()) {
        fuzz::check(header.has_value(), "decoded without a header");
        const std::string sizes = std::to_string(static_cast<int>(header->format)) + ": " +
                                  std::to_string(header->width) + " x " + std::to_string(header->height) +
                                  " read, " + std::to_string(whole.width()) + " x " +
                                  std::to_string(whole.height()) + " decoded";
        fuzz::check(whole.width() == static_cast<int>(header->width) &&
                        whole.height() == static_cast<int>(header->height),
                    "decoded to another size than the headers give:", sizes);
    }
    for (auto fit :
         {platform::PictureFit::TopLeft, platform::PictureFit::Stretch, platform::PictureFit::KeepAspect}) {
        const QImage kept = platform::decodePicture(bytes, QSize(34, 34), fit);
        fuzz::check(kept.width() <= 34 && kept.height() <= 34, "a picture larger than its box");
        if (!kept.isNull()) fuzz::check(header.has_value(), "decoded without a header");
    }
    return 0;
}
