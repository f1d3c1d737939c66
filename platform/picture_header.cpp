// Header walks of the five formats and the price of a decode as Qt's handlers go about it.
#include "platform/picture_header.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/picture_bytes.h"

namespace platform {

namespace {

using u64 = std::uint64_t;

using picture_bytes::Bytes;
using picture_bytes::kPngMagic;

u64 divUp(u64 a, u64 b) { return (a + b - 1) / b; }
u64 roundUp(u64 a, u64 b) { return divUp(a, b) * b; }

// The weights of work, measured with Qt's decoders on files of each kind whose data is all but
// empty, so that what the headers fix is all that is priced (data costs time too, but no more
// than the picture file's size limit allows).
// Memory first touched, per byte (4.5 to 7 ms per MB was measured).
constexpr u64 kTouchWork = 5;
// Per pixel of a decoded picture: reading it, a 16-bit sample's extra (64-bit pixels, byte
// swapping), an interlaced picture's seven passes, and a PNG scaled row by row as it is read.
constexpr u64 kPixelWork = 4;
constexpr u64 kDeepSampleWork = 36;
constexpr u64 kInterlaceWork = 8;
constexpr u64 kScaledRowsWork = 12;
constexpr u64 kGifPixelWork = 12;  // the screen filled, and every pixel the LZW data names
constexpr u64 kBitmapPixelWork = 6;
// Per pixel of a picture smoothly scaled after decoding: a 32-bit one, a 64-bit one, and a
// 64-bit one with alpha (premultiplied first: 110 to 240 ns a pixel were measured).
constexpr u64 kScaleWork = 4;
constexpr u64 kDeepScaleWork = 10;
constexpr u64 kDeepAlphaScaleWork = 100;
// JPEG: per block a scan visits, and per coefficient walked by an AC refinement scan (half a
// unit: 35 to 50 ns a block for a scan refining coefficients 1..63 were measured); per block
// turned into pixels (the inverse DCT, dearer at a larger scale), per output pixel (colour).
constexpr u64 kBlockScanWork = 12;
constexpr u64 kRefinedCoefficientsPerWork = 2;
constexpr u64 kBlockOutputWork = 4;
constexpr u64 kBlockOutputWorkPerEighth = 2;
constexpr u64 kOutputPixelWork = 2;

// PNG: the IHDR chunk, which must come first. The bytes per pixel are those of the picture
// Qt's handler builds; only 8-bit colour without interlacing is scaled row by row.
std::optional<PictureHeader> readPng(const Bytes& b) {
    if (!b.has(8, 25) || b.be32(8) != 13 || !b.startsWith(12, "IHDR")) return std::nullopt;
    PictureHeader h;
    h.format = PictureFormat::Png;
    h.width = b.be32(16);
    h.height = b.be32(20);
    const std::uint32_t depth = b.u8(24);
    const std::uint32_t colour = b.u8(25);
    const std::uint32_t interlace = b.u8(28);
    if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFF || h.height > 0x7FFFFFFF) return std::nullopt;
    if (interlace > 1) return std::nullopt;
    const bool depthFits =
        (colour == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
        (colour == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
        ((colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16));
    if (!depthFits) return std::nullopt;
    const bool alpha = colour == 4 || colour == 6;
    h.workPerPixel = kPixelWork + (interlace == 1 ? kInterlaceWork : 0);
    h.scaleWorkPerPixel = kScaleWork;
    if (depth == 16) {
        h.bytesPerPixel = 8;  // 64-bit pixels (a grey one may take 2; priced the dearer way)
        h.scaleCopyBytesPerPixel = colour == 2 ? 0 : 8;
        h.workPerPixel += kDeepSampleWork;
        h.scaleWorkPerPixel = alpha ? kDeepAlphaScaleWork : kDeepScaleWork;
    } else if (colour == 0 || colour == 3) {
        h.bytesPerPixel = 1;  // indexed or grey
    } else {
        h.scaleCopyBytesPerPixel = colour == 2 ? 0 : 4;  // only alpha is premultiplied first
    }
    h.scalesWhileReading = (colour == 2 || alpha) && depth == 8 && interlace == 0;
    if (h.scalesWhileReading) h.workPerPixel = kScaledRowsWork;
    return h;
}

// A JPEG frame's components as its scans name them, with the blocks of each as an interleaved
// scan visits them (whole MCUs).
struct JpegComponents {
    std::uint32_t count = 0;
    std::array<std::uint32_t, 4> ids{};
    std::array<u64, 4> blocks{};
};

// The components of the frame header whose body is at `body` (already checked), and their blocks.
JpegComponents jpegComponents(const Bytes& b, std::size_t body, const PictureHeader& h, std::uint32_t count,
                              const std::array<std::uint32_t, 4>& hs,
                              const std::array<std::uint32_t, 4>& vs) {
    JpegComponents frame;
    frame.count = count;
    const std::uint32_t maxH = *std::max_element(hs.begin(), hs.begin() + count);
    const std::uint32_t maxV = *std::max_element(vs.begin(), vs.begin() + count);
    for (std::uint32_t c = 0; c < count; ++c) {
        frame.ids[c] = b.u8(body + 6 + 3 * c);
        frame.blocks[c] = roundUp(divUp(u64{h.width} * hs[c], u64{maxH} * 8), hs[c]) *
                          roundUp(divUp(u64{h.height} * vs[c], u64{maxV} * 8), vs[c]);
    }
    return frame;
}

// One scan's part of the entropy decoder's work, from its header: the blocks of the components
// it names (an unknown one priced as the largest), and the band of coefficients an AC
// refinement scan walks in each of them.
void countScan(const Bytes& b, std::size_t body, std::size_t length, const JpegComponents& frame,
               PictureHeader& h) {
    const std::uint32_t named = b.u8(body);
    if (named == 0 || named > 4 || length < 6 + 2 * std::size_t{named}) return;  // the decoder refuses it
    const u64 largest = *std::max_element(frame.blocks.begin(), frame.blocks.end());
    u64 blocks = 0;
    for (std::uint32_t i = 0; i < named; ++i) {
        const std::uint32_t id = b.u8(body + 1 + 2 * i);
        u64 found = largest;
        for (std::uint32_t c = 0; c < frame.count; ++c)
            if (frame.ids[c] == id) found = frame.blocks[c];
        blocks += found;
    }
    const std::size_t band = body + 1 + 2 * std::size_t{named};
    const std::uint32_t first = b.u8(band);
    const std::uint32_t last = std::min<std::uint32_t>(b.u8(band + 1), 63);
    const bool refines = (b.u8(band + 2) >> 4) != 0;
    h.blockScans += blocks;
    if (refines && first > 0 && last >= first) h.refinedCoefficients += blocks * (last - first + 1);
}

// JPEG: the frame header and the scans. Markers are walked to the end of the data, so that the
// scans (each visits every block of its components) are known.
std::optional<PictureHeader> readJpeg(const Bytes& b) {
    bool haveFrame = false;
    bool progressive = false;
    std::uint32_t components = 0;
    std::array<std::uint32_t, 4> hs{}, vs{};
    std::uint32_t firstScanComponents = 0;
    std::uint32_t scans = 0;
    JpegComponents frame;
    PictureHeader h;
    h.format = PictureFormat::Jpeg;
    const auto walk = picture_bytes::walkJpeg(b, [&](const picture_bytes::JpegSegment& segment) {
        const std::uint32_t code = segment.code;
        const std::size_t length = segment.length;
        const std::size_t body = segment.at + 4;
        const bool sof = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (sof) {
            // Sequential and progressive, Huffman or arithmetic; no lossless or hierarchical.
            if (code != 0xC0 && code != 0xC1 && code != 0xC2 && code != 0xC9 && code != 0xCA) return false;
            if (haveFrame || length < 8) return false;
            haveFrame = true;
            progressive = code == 0xC2 || code == 0xCA;
            if (b.u8(body) != 8) return false;
            h.height = b.be16(body + 1);
            h.width = b.be16(body + 3);
            components = b.u8(body + 5);
            if (h.width == 0 || h.height == 0) return false;  // a height given later (DNL)
            if (components != 1 && components != 3 && components != 4) return false;
            if (length < 8 + 3 * components) return false;
            for (std::uint32_t c = 0; c < components; ++c) {
                const std::uint32_t factors = b.u8(body + 6 + 3 * c + 1);
                hs[c] = factors >> 4;
                vs[c] = factors & 0x0F;
                if (hs[c] < 1 || hs[c] > 4 || vs[c] < 1 || vs[c] > 4) return false;
            }
            frame = jpegComponents(b, body, h, components, hs, vs);
        } else if (code == 0xDA) {
            if (!haveFrame || length < 3) return false;
            if (scans == 0) firstScanComponents = b.u8(body);
            ++scans;
            countScan(b, body, length, frame, h);
        }
        return true;
    });
    if (walk.end == picture_bytes::JpegEnd::Damaged) return std::nullopt;
    if (!haveFrame || scans == 0) return std::nullopt;
    const std::uint32_t maxH = *std::max_element(hs.begin(), hs.begin() + components);
    const std::uint32_t maxV = *std::max_element(vs.begin(), vs.begin() + components);
    for (std::uint32_t c = 0; c < components; ++c) {
        const u64 wide = divUp(u64{h.width} * hs[c], u64{maxH} * 8);
        const u64 high = divUp(u64{h.height} * vs[c], u64{maxV} * 8);
        h.blocks += wide * high;
        h.coefficientBytes += roundUp(wide, hs[c]) * roundUp(high, vs[c]) * 128;
    }
    h.keepsAllCoefficients = progressive || firstScanComponents < components;
    h.scans = scans;
    h.scalesWhileReading = true;
    return h;
}

// The pixels the GIF decoder walks for a frame's LZW data starting at `at` (the minimum code size),
// counted as Qt's decoder goes, up to just past `limit`: every code makes its whole string of
// pixels, inside the frame or past its end, so a few bytes can name thousands of pixels.
// Nullopt where Qt would refuse the code size.
std::optional<u64> lzwPixels(const Bytes& b, std::size_t at, u64 limit) {
    if (!b.has(at, 1)) return 0;
    const std::uint32_t minimum = b.u8(at++);
    if (minimum > 12) return std::nullopt;
    const std::uint32_t clear = 1u << minimum;
    const std::uint32_t end = clear + 1;
    std::array<std::uint32_t, 8192> lengths;  // a 12-bit minimum starts with 13-bit codes
    lengths.fill(1);
    std::uint32_t codeSize = minimum + 1;
    std::uint32_t maxCodeSize = 2 * clear;
    std::uint32_t maxCode = clear + 2;
    std::uint32_t previous = 0;
    bool first = true;
    u64 accumulator = 0;
    std::uint32_t bits = 0;
    u64 pixels = 0;
    while (b.has(at, 1)) {
        const std::size_t blockSize = b.u8(at++);
        if (blockSize == 0) break;
        for (std::size_t i = 0; i < blockSize && b.has(at, 1); ++i) {
            accumulator |= u64{b.u8(at++)} << bits;
            bits += 8;
            while (bits >= codeSize) {
                const auto code = static_cast<std::uint32_t>(accumulator & ((1u << codeSize) - 1));
                accumulator >>= codeSize;
                bits -= codeSize;
                if (code == clear) {
                    if (!first) {
                        codeSize = minimum + 1;
                        maxCodeSize = 2 * clear;
                        maxCode = clear + 2;
                    }
                    first = true;
                    continue;
                }
                if (code == end) return pixels;  // the rest of the data is skipped
                if (first) {
                    ++pixels;
                    previous = code;
                    first = false;
                    continue;
                }
                pixels += code >= maxCode ? u64{lengths[previous]} + 1 : lengths[code];
                if (maxCode < 4096) {
                    lengths[maxCode] = lengths[previous] + 1;
                    ++maxCode;
                    if (maxCode >= maxCodeSize && maxCodeSize < 4096) {
                        maxCodeSize *= 2;
                        ++codeSize;
                    }
                }
                previous = code;
                if (pixels > limit) return pixels;
            }
        }
    }
    return pixels;
}

// GIF: the logical screen and the first frame. Qt's decoder paints the screen, believing a
// screen far larger than the frame only up to a point, and walks every pixel the frame's data
// names.
std::optional<PictureHeader> readGif(const Bytes& b) {
    if (!b.has(0, 13)) return std::nullopt;
    std::int64_t screenWidth = b.le16(6);
    std::int64_t screenHeight = b.le16(8);
    const std::uint32_t flags = b.u8(10);
    std::size_t at = 13;
    if ((flags & 0x80) != 0) at += 3u << ((flags & 7) + 1);
    bool restoresPrevious = false;
    bool transparent = false;
    while (b.has(at, 1)) {
        const std::uint32_t block = b.u8(at);
        if (block == 0x21) {  // extension: label, then sub-blocks
            if (!b.has(at, 3)) return std::nullopt;
            const std::uint32_t label = b.u8(at + 1);
            at += 2;
            if (label == 0xF9 || label == 0xFF) {
                // Qt reads these extensions' first sub-block whole and then reads sub-blocks
                // on, even after an empty first one.
                const std::size_t n = b.u8(at);
                if (label == 0xF9) {
                    // Without its packed byte Qt keeps an older one: priced the dearer way.
                    const bool packed = n >= 1 && b.has(at + 1, 1);
                    restoresPrevious = !packed || ((b.u8(at + 1) >> 2) & 7) == 3;
                    transparent = !packed || (b.u8(at + 1) & 1) != 0;
                }
                at += 1 + n;
            }
            while (true) {
                if (!b.has(at, 1)) return std::nullopt;
                const std::size_t n = b.u8(at);
                at += 1 + n;
                if (n == 0) break;
            }
            continue;
        }
        if (block != 0x2C || !b.has(at, 10)) return std::nullopt;
        const std::int64_t left = b.le16(at + 1);
        const std::int64_t top = b.le16(at + 3);
        const std::int64_t frameWidth = b.le16(at + 5);
        const std::int64_t frameHeight = b.le16(at + 7);
        if (screenWidth / 10 > std::max<std::int64_t>(frameWidth, 16384)) screenWidth = -1;
        if (screenHeight / 10 > std::max<std::int64_t>(frameHeight, 16384)) screenHeight = -1;
        if (screenWidth <= 0) screenWidth = left + frameWidth;
        if (screenHeight <= 0) screenHeight = top + frameHeight;
        if (screenWidth <= 0 || screenHeight <= 0) return std::nullopt;
        PictureHeader h;
        h.format = PictureFormat::Gif;
        h.width = static_cast<std::uint32_t>(screenWidth);
        h.height = static_cast<std::uint32_t>(screenHeight);
        h.bytesPerPixel = restoresPrevious ? 8 : 4;  // a frame that restores keeps a copy
        h.scaleCopyBytesPerPixel = transparent ? 4 : 0;
        h.workPerPixel = kGifPixelWork;
        h.scaleWorkPerPixel = kScaleWork;
        std::size_t data = at + 10;
        if ((b.u8(at + 9) & 0x80) != 0) data += 3u << ((b.u8(at + 9) & 7) + 1);  // local palette
        const auto walked = lzwPixels(b, data, kMaxDecodeWork / kGifPixelWork);
        if (!walked) return std::nullopt;
        h.extraPixels = *walked;
        return h;
    }
    return std::nullopt;  // no frame at all
}

// The BMP information header (the OS/2 one has 16-bit sizes). Qt builds an indexed picture up to
// 8 bits per pixel, a 32-bit one above.
std::optional<PictureHeader> readBitmap(const Bytes& b) {
    const std::size_t at = 14;
    if (!b.has(at, 40)) return std::nullopt;
    const std::uint32_t headerSize = b.le32(at);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bits = 0;
    if (headerSize == 12) {
        width = b.le16(at + 4);
        height = b.le16(at + 6);
        bits = b.le16(at + 10);
    } else if (headerSize >= 40) {
        width = static_cast<std::int32_t>(b.le32(at + 4));
        height = static_cast<std::int32_t>(b.le32(at + 8));
        bits = b.le16(at + 14);
    } else {
        return std::nullopt;
    }
    if (height < 0) height = -height;  // rows stored top down
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    PictureHeader h;
    h.format = PictureFormat::Bmp;
    h.width = static_cast<std::uint32_t>(width);
    h.height = static_cast<std::uint32_t>(height);
    h.bytesPerPixel = bits <= 8 ? 1 : 4;
    h.scaleCopyBytesPerPixel = bits == 24 ? 0 : 4;
    h.workPerPixel = kBitmapPixelWork;
    h.scaleWorkPerPixel = kScaleWork;
    return h;
}

// An icon or cursor: Qt reads the first picture of the directory. A PNG there is decoded at the
// size its own header gives (the directory's size is only a hint); a bitmap at the directory's
// size, or where that says 256 (0), at the size of the bitmap's header, whose height counts the
// mask too.
std::optional<PictureHeader> readIcon(const Bytes& b) {
    if (!b.has(0, 22)) return std::nullopt;
    const std::uint32_t type = b.le16(2);
    if (b.le16(0) != 0 || (type != 1 && type != 2) || b.le16(4) == 0) return std::nullopt;
    const std::uint32_t length = b.le32(14);
    const std::uint32_t offset = b.le32(18);
    if (!b.has(offset, length)) return std::nullopt;
    const Bytes entry(b.from(offset, length));
    if (entry.startsWith(0, kPngMagic)) {
        auto h = readPng(entry);
        if (!h) return std::nullopt;
        h->format = PictureFormat::Icon;
        if (h->scalesWhileReading) h->workPerPixel = kPixelWork;
        h->scalesWhileReading = false;  // read whole, then scaled
        h->scaleCopyBytesPerPixel = std::max<std::uint32_t>(h->scaleCopyBytesPerPixel, 4);
        return h;
    }
    if (!entry.has(0, 40)) return std::nullopt;
    const std::int64_t width = b.u8(6) != 0 ? b.u8(6) : static_cast<std::int32_t>(entry.le32(4));
    const std::int64_t height = b.u8(7) != 0 ? b.u8(7) : static_cast<std::int32_t>(entry.le32(8)) / 2;
    if (width <= 0 || height <= 0) return std::nullopt;
    PictureHeader h;
    h.format = PictureFormat::Icon;
    h.width = static_cast<std::uint32_t>(width);
    h.height = static_cast<std::uint32_t>(height);
    h.bytesPerPixel = 9;  // the picture, its mask and a premultiplied copy
    h.workPerPixel = kBitmapPixelWork;
    h.scaleWorkPerPixel = kScaleWork;
    return h;
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(std::string_view bytes) {
    const Bytes b(bytes);
    if (b.startsWith(0, kPngMagic)) return readPng(b);
    if (b.startsWith(0, "\xFF\xD8")) return readJpeg(b);  // stray bytes may follow, as they may any segment
    if (b.startsWith(0, "GIF87a") || b.startsWith(0, "GIF89a")) return readGif(b);
    if (b.startsWith(0, "BM")) return readBitmap(b);
    if (b.startsWith(0, std::string_view("\0\0\1\0", 4)) || b.startsWith(0, std::string_view("\0\0\2\0", 4)))
        return readIcon(b);
    return std::nullopt;
}

// Work is added up in floating point: the products of a hostile header's counts may pass 2^64.
u64 saturated(double work) { return work >= 1.8e19 ? UINT64_MAX : static_cast<u64>(work); }

DecodeCost decodeCost(const PictureHeader& h, DecodeRequest request, std::uint32_t width,
                      std::uint32_t height) {
    // Far past any budget; refused before the products below could overflow.
    constexpr std::uint32_t kHuge = 1u << 24;
    if (h.width > kHuge || h.height > kHuge || width > kHuge || height > kHuge || h.scans > kHuge)
        return {UINT64_MAX, UINT64_MAX};
    const u64 pixels = u64{h.width} * h.height;
    const u64 asked = u64{width} * height;
    DecodeCost cost;
    if (h.format == PictureFormat::Jpeg) {
        // The decoder scales by 1/8 .. 8/8 while it writes rows and stops at the end of a top-left
        // cut; its memory is the scaled picture and a few rows. Sequential data is read as the
        // rows are written; progressive data (or one component at a time) is read whole first,
        // every coefficient of the picture into memory.
        u64 outWidth = h.width;
        u64 outHeight = h.height;
        u64 rowsRead = h.height;
        u64 eighths = 8;
        if (request == DecodeRequest::Scaled && width > 0 && height > 0) {
            const double f = std::min(double(h.width) / width, double(h.height) / height);
            eighths = std::clamp<u64>(static_cast<u64>(8.0 / f + 0.999999), 1, 8);
            outWidth = divUp(u64{h.width} * eighths, 8);
            outHeight = divUp(u64{h.height} * eighths, 8);
            rowsRead = outHeight;
        } else if (request == DecodeRequest::TopLeft) {
            rowsRead = std::min<u64>(h.height, roundUp(height, 32));
        }
        const u64 outPixels = request == DecodeRequest::TopLeft ? asked : outWidth * outHeight;
        cost.bytes = outPixels * 4 + outWidth * 4 * 64;
        if (h.keepsAllCoefficients) cost.bytes += h.coefficientBytes;
        // Every scan is entropy decoded whole when the coefficients are kept, else only as far as
        // the rows written; the blocks of those rows become pixels at the chosen scale.
        const double rowsShare = double(rowsRead) / double(std::max<u64>(outHeight, 1));
        const double scansShare = h.keepsAllCoefficients ? 1.0 : rowsShare;
        const double entropy = double(kBlockScanWork) * double(h.blockScans) +
                               double(h.refinedCoefficients) / double(kRefinedCoefficientsPerWork);
        const double output =
            double(h.blocks) * rowsShare * double(kBlockOutputWork + kBlockOutputWorkPerEighth * eighths) +
            double(kOutputPixelWork) * double(outWidth) * double(rowsRead);
        cost.work = saturated(double(kTouchWork) * double(cost.bytes) + entropy * scansShare + output);
        return cost;
    }
    // The other decoders build the whole picture; a smooth scale afterwards may work on a copy,
    // and with buffers of its own (up to a byte a pixel, measured).
    double work = double(h.workPerPixel) * double(pixels + h.extraPixels);
    if (request == DecodeRequest::Scaled && h.scalesWhileReading) {
        cost.bytes = asked * 4 + u64{h.width} * 4 * 9;
    } else {
        cost.bytes = pixels * h.bytesPerPixel;
        if (request == DecodeRequest::Scaled) {
            cost.bytes += pixels * (h.scaleCopyBytesPerPixel + 1);
            work += double(h.scaleWorkPerPixel) * double(pixels);
        }
    }
    cost.work = saturated(work + double(kTouchWork) * double(cost.bytes));
    return cost;
}

}  // namespace platform
