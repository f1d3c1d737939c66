// The parts of a JPEG or PNG file its decoder is given, and a PNG's image data bounded by what its
// rows need. Qt's decoders record the metadata left out here (comments, EXIF, ICC profiles, PNG
// gamma and chromaticities) on the picture and apply none of it to the pixels: the picture reader
// does not turn pictures by their EXIF orientation, and painting ignores a picture's colour space.
#include "platform/decoder_input.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/picture_bytes.h"

namespace platform {

namespace {

using picture_bytes::Bytes;
using picture_bytes::JpegEnd;
using picture_bytes::JpegSegment;
using picture_bytes::kPngMagic;
using u64 = std::uint64_t;

// JPEG segments the decoder reads past without using them for the pixels: comments and every
// application segment but JFIF (APP0) and Adobe (APP14).
bool unusedJpegSegment(std::uint32_t code) {
    return code == 0xFE || (code >= 0xE1 && code <= 0xEF && code != 0xEE);
}

std::optional<std::string> jpegForDecoder(std::string_view jpeg) {
    std::string out;
    std::size_t from = 0;
    bool leftOut = false;
    const auto walk = picture_bytes::walkJpeg(Bytes(jpeg), [&](const JpegSegment& segment) {
        if (unusedJpegSegment(segment.code)) {
            out.append(jpeg.substr(from, segment.at - from));
            from = segment.end();
            leftOut = true;
        }
        return true;
    });
    if (!leftOut || walk.end == JpegEnd::Damaged) return std::nullopt;
    // The decoder stops at the end-of-image marker.
    const std::size_t end = walk.end == JpegEnd::Image ? walk.at + 2 : jpeg.size();
    out.append(jpeg.substr(from, end - from));
    return out;
}

u64 timesSaturated(u64 a, u64 b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }
u64 plusSaturated(u64 a, u64 b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// Deflate makes at most 1,032 bytes of each compressed byte (a copy of 258 bytes from a one-bit
// length code and a one-bit distance code). Image data past the rows' need up to this much is
// left to the decoder (some ten milliseconds of inflating at most), so that the image data of
// small and plain pictures, which cannot hold more, is not inflated here at all.
constexpr u64 kMaxInflateRatio = 1032;
constexpr u64 kRunOnAllowed = 4u << 20;

// A run of image data chunks: the PNG and where the run's first and last chunks start (the last
// may be cut short by the end of the data).
struct ImageDataRun {
    std::string_view png;
    std::size_t first = 0;
    std::size_t last = 0;
};

// The run's contents, chunk by chunk.
template <class Visit>
void forEachPiece(const ImageDataRun& run, Visit&& visit) {
    const Bytes b(run.png);
    for (std::size_t at = run.first; at <= run.last && b.has(at, 8);) {
        const std::size_t length = b.be32(at);
        visit(run.png.substr(at + 8, std::min(length, run.png.size() - at - 8)));
        if (!b.has(at + 8, length)) break;
        at += 12 + length;
    }
}

// How an inflate of the image data ended.
enum class Inflated { Ended, Stopped, Short, Damaged };

// Inflates the zlib stream carried by the run and hands each stretch of output to
// `take(const unsigned char*, std::size_t)`, which returns false to stop. Holds no more than one
// buffer of output.
template <class Take>
Inflated inflateRun(const ImageDataRun& run, Take&& take) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return Inflated::Damaged;
    inflateValidate(&z, 0);  // only amounts matter here: the decoder checks the data
    std::vector<unsigned char> buffer(std::size_t{1} << 16);
    std::optional<Inflated> result;
    forEachPiece(run, [&](std::string_view piece) {
        if (result) return;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        z.avail_in = static_cast<uInt>(piece.size());
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            const int status = inflate(&z, Z_NO_FLUSH);
            const std::size_t made = buffer.size() - z.avail_out;
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                result = Inflated::Damaged;
            } else if (made > 0 && !take(buffer.data(), made)) {
                result = Inflated::Stopped;
            } else if (status == Z_STREAM_END) {
                result = Inflated::Ended;
            }
        } while (!result && z.avail_out == 0);
    });
    inflateEnd(&z);
    return result.value_or(Inflated::Short);
}

// Whether the image data inflates to more than `need` bytes and a little: the decoder would
// inflate all of it after the last row. Counts no further than that.
bool runsOn(const ImageDataRun& run, u64 need) {
    const u64 limit = plusSaturated(need, kRunOnAllowed);
    u64 compressed = 0;
    forEachPiece(run, [&](std::string_view piece) { compressed += piece.size(); });
    if (timesSaturated(compressed, kMaxInflateRatio) <= limit) return false;  // cannot run on far
    u64 made = 0;
    const auto inflated = inflateRun(run, [&](const unsigned char*, std::size_t n) {
        made += n;
        return made <= limit;
    });
    return inflated == Inflated::Stopped;
}

// The first `need` bytes of the image data, compressed anew into a zlib stream that ends there.
std::optional<std::string> rowsAlone(const ImageDataRun& run, u64 need) {
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return std::nullopt;
    std::string out;
    std::array<unsigned char, 1u << 16> buffer{};
    bool failed = false;
    auto compress = [&](const unsigned char* data, std::size_t n, int flush) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(n);
        int status = Z_OK;
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR) {
                failed = true;
                return;
            }
            out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    };
    u64 left = need;
    inflateRun(run, [&](const unsigned char* data, std::size_t n) {
        const auto taken = static_cast<std::size_t>(std::min<u64>(n, left));
        compress(data, taken, Z_NO_FLUSH);
        left -= taken;
        return left > 0 && !failed;
    });
    if (left == 0 && !failed) compress(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    if (left != 0 || failed) return std::nullopt;
    return out;
}

void putChunk(std::string& png, std::string_view type, std::string_view data) {
    const auto length = static_cast<std::uint32_t>(data.size());
    std::string head(8, '\0');
    for (int i = 0; i < 4; ++i)
        head[static_cast<std::size_t>(i)] = static_cast<char>(length >> (24 - 8 * i) & 0xFF);
    head.replace(4, 4, type);
    png += head;
    png += data;
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4));
    crc = static_cast<std::uint32_t>(
        crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    for (int i = 0; i < 4; ++i) png += static_cast<char>(crc >> (24 - 8 * i) & 0xFF);
}

// A chunk the decoder must understand (or refuse the file): its type's first letter is a capital.
bool critical(std::string_view type) { return (static_cast<unsigned char>(type[0]) & 0x20) == 0; }

// The transparency chunk the decoder takes: before the image data, and of a length that fits the
// colour type (a palette's alpha values, one grey or one RGB value; none with an alpha channel).
bool usableTransparency(std::uint32_t colour, std::size_t length) {
    switch (colour) {
        case 3:
            return length >= 1 && length <= 256;
        case 0:
            return length == 2;
        case 2:
            return length == 6;
        default:
            return false;
    }
}

// A PNG's critical chunks (its header, palette, image data and end) and its transparency; every
// other chunk only adds to what the decoder records on the picture or keeps in memory. The walk
// ends at the end chunk, and at a critical chunk the decoder does not know, which it refuses.
// Nullopt when nothing changes.
std::optional<std::string> pngForDecoder(std::string_view png) {
    const Bytes b(png);
    if (!b.startsWith(0, kPngMagic) || !b.has(8, 25)) return std::nullopt;
    const std::uint32_t colour = b.u8(25);
    const u64 need = pngImageDataBytes(b.be32(16), b.be32(20), b.u8(24), colour, b.u8(28) == 1);
    auto lengthAt = [&](std::size_t at) { return std::size_t{b.be32(at)}; };
    auto typeAt = [&](std::size_t at) { return b.from(at + 4, 4); };

    // The output is made only once something changes: up to then, everything is kept.
    std::string out;
    bool changed = false;
    std::size_t accounted = 0;  // bytes of the input already copied or left out
    auto replace = [&](std::size_t from, std::size_t to, std::string_view with) {
        out.append(png.substr(accounted, from - accounted));
        out.append(with);
        accounted = to;
        changed = true;
    };
    // The first run of image data: inflating to more than the rows need, it is replaced by the
    // rows alone.
    ImageDataRun run{png, 0, 0};
    bool inRun = false;
    bool runDone = false;
    auto endRun = [&](std::size_t end) {
        inRun = false;
        runDone = true;
        if (need == 0 || !runsOn(run, need)) return;
        if (const auto rows = rowsAlone(run, need)) {
            std::string chunk;
            putChunk(chunk, "IDAT", *rows);
            replace(run.first, end, chunk);
        }
    };

    bool transparency = false;
    bool palette = false;
    std::size_t at = 8;
    auto whole = [&](std::size_t from) { return b.has(from, 12) && b.has(from + 12, lengthAt(from)); };
    while (whole(at)) {
        const std::string_view type = typeAt(at);
        const std::size_t end = at + 12 + lengthAt(at);
        if (type == "IDAT") {
            if (!runDone) {
                if (!inRun) run.first = at;
                run.last = at;
                inRun = true;
            } else {
                replace(at, end, {});  // skipped by the decoder
            }
            at = end;
            continue;
        }
        if (inRun) endRun(at);
        bool wanted = false;
        if (type == "tRNS") {
            wanted = !transparency && !runDone && (palette || colour != 3) &&
                     usableTransparency(colour, lengthAt(at));
            transparency |= wanted;
        } else if (critical(type)) {
            if (type != "IHDR" && type != "PLTE" && type != "IEND")
                break;  // refused there: the rest as it is
            wanted = true;
            palette |= type == "PLTE";
        }
        if (!wanted) replace(at, end, {});
        at = end;
        if (type == "IEND") {
            if (!changed) return std::nullopt;
            out.append(png.substr(accounted, at - accounted));
            return out;  // the decoder reads no further
        }
    }
    if (whole(at)) {  // a critical chunk the decoder refuses
        if (!changed) return std::nullopt;
        out.append(png.substr(accounted));
        return out;
    }
    // What does not make a whole chunk: kept when the decoder would read it without setting aside
    // more than is there (image data cut short, a last chunk without its CRC, a few stray bytes),
    // else left out.
    const bool imageDataCut = b.has(at, 8) && typeAt(at) == "IDAT" && !runDone;
    if (imageDataCut) {
        if (!inRun) run.first = at;
        run.last = at;
        inRun = true;
    }
    if (inRun) endRun(png.size());
    const bool onlyCrcShort = b.has(at, 8) && b.has(at + 8, lengthAt(at)) && critical(typeAt(at));
    if (at < png.size() && at >= accounted && !imageDataCut && !onlyCrcShort && b.has(at, 8)) {
        replace(at, png.size(), {});
    }
    if (!changed) return std::nullopt;
    out.append(png.substr(std::min(accounted, png.size())));
    return out;
}

}  // namespace

u64 pngImageDataBytes(std::uint32_t width, std::uint32_t height, std::uint32_t depth, std::uint32_t colour,
                      bool interlaced) {
    const u64 channels = colour == 0 || colour == 3 ? 1
                         : colour == 2              ? 3
                         : colour == 4              ? 2
                         : colour == 6              ? 4
                                                    : 0;
    const u64 bits = channels * depth;
    auto rows = [&](u64 wide, u64 high) {
        if (wide == 0 || high == 0) return u64{0};
        return timesSaturated(high, (wide * bits + 7) / 8 + 1);
    };
    if (!interlaced) return rows(width, height);
    // The seven passes of Adam7: first column and row, and the steps between them.
    static constexpr std::array<std::array<u64, 4>, 7> kPasses{
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    u64 total = 0;
    for (const auto& [x, y, dx, dy] : kPasses) {
        const u64 wide = width > x ? (width - x + dx - 1) / dx : 0;
        const u64 high = height > y ? (height - y + dy - 1) / dy : 0;
        total = plusSaturated(total, rows(wide, high));
    }
    return total;
}

std::optional<std::string> forDecoder(std::string_view bytes, const PictureHeader& header) {
    if (header.format == PictureFormat::Jpeg) return jpegForDecoder(bytes);
    if (header.format == PictureFormat::Png) return pngForDecoder(bytes);
    if (header.format != PictureFormat::Icon) return std::nullopt;
    const Bytes b(bytes);
    if (!b.has(0, 22) || !b.has(b.le32(18), b.le32(14))) return std::nullopt;
    const std::string_view entry = b.from(b.le32(18), b.le32(14));
    if (!Bytes(entry).startsWith(0, kPngMagic)) return std::nullopt;
    const auto png = pngForDecoder(entry);
    if (!png) return std::nullopt;
    // The directory cut to the first entry, which is all the decoder reads, and that picture.
    std::string out(bytes.substr(0, 22));
    out[4] = 1;
    out[5] = 0;
    const auto size = static_cast<std::uint32_t>(png->size());
    for (int i = 0; i < 4; ++i) {
        out[14 + i] = static_cast<char>(size >> (8 * i) & 0xFF);
        out[18 + i] = static_cast<char>(i == 0 ? 22 : 0);
    }
    return out + *png;
}

}  // namespace platform
