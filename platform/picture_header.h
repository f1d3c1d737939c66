// What a picture file's headers say about the cost of decoding it, read before any decoder runs.
// A decoder's size check sees only the picture it returns, while its cost follows the format:
// a progressive JPEG keeps every coefficient of the whole picture, a GIF paints its whole
// logical screen whatever its first frame says, an icon's directory may name a small size for a
// huge PNG inside, and an interlaced or 16-bit PNG is decoded whole before it is scaled. This
// reader takes the sizes from the headers the decoder itself will use, and prices a decode
// (memory and pixels visited) so that the picture reader can refuse what would cost too much.
// Standard C++ only.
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
    // The decoder can scale while it reads, holding rows rather than the whole picture (a
    // sequential JPEG through DCT scaling, an 8-bit non-interlaced colour PNG).
    bool scalesWhileReading = false;
    // JPEG: the whole picture's coefficients are kept (progressive or component by component),
    // the 8 x 8 blocks of all components, and the number of scans (each visits its blocks).
    bool keepsAllCoefficients = false;
    std::uint64_t coefficientBytes = 0;
    std::uint64_t blocks = 0;
    std::uint32_t scans = 1;
    // Pixels the decoder walks besides the picture (those a GIF frame's data names).
    std::uint64_t extraPixels = 0;
};

// The headers of a PNG, JPEG, GIF, BMP or icon/cursor file; nullopt for any other data or for
// headers the decoders would refuse or could not be priced from.
std::optional<PictureHeader> readPictureHeader(std::string_view bytes);

// What a decode costs: the most memory it holds at once and the pixels it visits.
struct DecodeCost {
    std::uint64_t bytes = 0;
    std::uint64_t pixels = 0;
};

// How the picture is asked for: whole, scaled down to `width` x `height`, or its top-left
// `width` x `height` only.
enum class DecodeRequest { Whole, Scaled, TopLeft };

DecodeCost decodeCost(const PictureHeader& header, DecodeRequest request, std::uint32_t width,
                      std::uint32_t height);

// What one picture may cost: memory on top of what the game holds anyway, and pixels visited,
// which stands for time (a few tenths of a second on an ordinary machine at the ceiling).
inline constexpr std::uint64_t kMaxDecodeBytes = 64u << 20;
inline constexpr std::uint64_t kMaxDecodePixels = 24'000'000;

inline bool affordable(const DecodeCost& cost) {
    return cost.bytes <= kMaxDecodeBytes && cost.pixels <= kMaxDecodePixels;
}

}  // namespace platform
