// What a picture file's headers say about the cost of decoding it, read before any decoder runs.
// A decoder's size check sees only the picture it returns, while its cost follows the format:
// a progressive JPEG keeps every coefficient of the whole picture, a GIF paints its whole
// logical screen whatever its first frame says, an icon's directory may name a small size for a
// huge PNG inside, and an interlaced or 16-bit PNG is decoded whole before it is scaled. This
// reader takes the sizes from the headers the decoder itself will use, and prices a decode
// (memory, and work: the time it takes) so that the picture reader can refuse what would cost
// too much. Standard C++ only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The picture formats the game reads; anything else is not a picture to it.
enum class PictureFormat { Png, Jpeg, Gif, Bmp, Icon };

struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    // The size of the picture the decoder builds at full scale (a GIF's painted screen, an
    // icon's first picture as its own header has it).
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Bytes per pixel of the decoder's full-size picture, and of the 32-bit (premultiplied) copy
    // a smooth scale makes of it first (0 when it scales the picture as it is).
    std::uint32_t bytesPerPixel = 4;
    std::uint32_t scaleCopyBytesPerPixel = 4;
    // Work per pixel of the full picture besides touching its memory (decoderWork in
    // picture_header.cpp): decoding it (16-bit samples and interlaced rows cost more), and a
    // smooth scale of it afterwards (a 64-bit picture with alpha costs far more).
    std::uint32_t workPerPixel = 0;
    std::uint32_t scaleWorkPerPixel = 0;
    // The decoder can scale while it reads, holding rows rather than the whole picture (a
    // sequential JPEG through DCT scaling, an 8-bit non-interlaced colour PNG).
    bool scalesWhileReading = false;
    // JPEG: the whole picture's coefficients are kept (progressive or component by component),
    // the 8 x 8 blocks of all components, and the number of scans (each visits its blocks).
    bool keepsAllCoefficients = false;
    std::uint64_t coefficientBytes = 0;
    std::uint64_t blocks = 0;
    std::uint32_t scans = 1;
    // JPEG: the blocks the scans visit, summed over the scans (a scan visits the blocks of the
    // components it names), and the coefficients that AC refinement scans walk in those blocks,
    // which they do whatever the data holds: a scan of a few bytes costs as much as a full one.
    std::uint64_t blockScans = 0;
    std::uint64_t refinedCoefficients = 0;
    // Pixels the decoder walks besides the picture (those a GIF frame's data names).
    std::uint64_t extraPixels = 0;
};

// The headers of a PNG, JPEG, GIF, BMP or icon/cursor file; nullopt for any other data or for
// headers the decoders would refuse or could not be priced from.
std::optional<PictureHeader> readPictureHeader(std::string_view bytes);

// What a decode costs: the most memory it holds at once, and its work, in units of about a
// nanosecond of decoding on the machine the weights were measured on (first touching fresh
// memory counts too: there it was the largest part of decoding a progressive photo).
struct DecodeCost {
    std::uint64_t bytes = 0;
    std::uint64_t work = 0;
};

// How the picture is asked for: whole, scaled down to `width` x `height`, or its top-left
// `width` x `height` only.
enum class DecodeRequest { Whole, Scaled, TopLeft };

DecodeCost decodeCost(const PictureHeader& header, DecodeRequest request, std::uint32_t width,
                      std::uint32_t height);

// What one picture may cost: memory on top of what the game holds anyway, and work. Both
// ceilings are those of the costliest photo the game must show: a 24-megapixel (6000 x 4000)
// progressive JPEG without chroma subsampling, whose decoder keeps 144,000,000 bytes of
// coefficients and whose work is priced at about 850 million (1.1 to 1.5 s on the machine the
// weights were measured on). A picture of any format that costs more is refused.
inline constexpr std::uint64_t kMaxDecodeBytes = 160u << 20;
inline constexpr std::uint64_t kMaxDecodeWork = 900'000'000;

inline bool affordable(const DecodeCost& cost) {
    return cost.bytes <= kMaxDecodeBytes && cost.work <= kMaxDecodeWork;
}

}  // namespace platform
