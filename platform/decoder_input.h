// What of a picture file reaches the decoder. Besides the picture, PNG and JPEG files carry
// metadata the game never uses (comments and text, camera data, colour profiles that Qt only
// records and never applies to the pixels, suggested palettes), which the decoders nevertheless
// read into memory, convert or inflate: a 64 x 64 picture with 16 MB of it took seconds and
// hundreds of megabytes. A PNG's image data may also run on far past what its rows need, and the
// decoder inflates all of it once it has the picture (a 4 MB file of 1 x 1 pixel with 4 GB of
// zeros behind it took 10 to 26 seconds). This file hands over only what the decoder needs to
// make the picture's pixels, so that a picture decodes for what its headers price it at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture_header.h"

namespace platform {

// The bytes to give the decoder for a picture whose headers were read as `header` (and priced):
// - a JPEG without its comments and without the application segments other than JFIF (APP0) and
//   Adobe (APP14, the colour transform), the two that decide how its pixels are decoded;
// - a PNG, or an icon whose picture is a PNG, with only its critical chunks and its transparency:
//   no chunk that runs past the end of the data (the decoder would set aside its whole length
//   first), no image data chunk after other chunks have followed the first run of them (the
//   decoder skips those), and image data that inflates to no more than the rows need; data that
//   runs on past them is replaced by the rows alone, compressed anew.
// Nullopt when the bytes go to the decoder as they are (always for GIF and BMP).
std::optional<std::string> forDecoder(std::string_view bytes, const PictureHeader& header);

// What the rows of a PNG need of its inflated image data: each row with its filter byte, for each
// of the seven passes of an interlaced one. Saturates rather than overflows.
std::uint64_t pngImageDataBytes(std::uint32_t width, std::uint32_t height, std::uint32_t depth,
                                std::uint32_t colour, bool interlaced);

}  // namespace platform
