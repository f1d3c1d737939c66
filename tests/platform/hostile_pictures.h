// Small picture files whose decoding costs far more than their size suggests, for the picture
// reader's tests and benchmark: a PNG written by hand (any size, 16-bit or interlaced, rows of
// zeros that compress to almost nothing), a JPEG whose frame header is changed to claim a large
// size (sequential or progressive), a GIF whose logical screen dwarfs its 1 x 1 frame, an icon
// whose directory names a small size for a large PNG, and a run-length BMP; and files that carry
// far more than their picture: JPEG segments and PNG chunks of metadata, image data that runs on
// past the rows, stray bytes between JPEG segments.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <array>
#include <cstdint>
#include <string>

namespace hostile {

inline void putBe32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift & 0xFF));
}
inline void putLe16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8 & 0xFF));
}
inline void putLe32(std::string& out, std::uint32_t v) {
    putLe16(out, v & 0xFFFF);
    putLe16(out, v >> 16);
}

inline std::uint32_t crc32(const std::string& bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline void putChunk(std::string& png, const char* type, const std::string& data) {
    putBe32(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    putBe32(png, crc32(typed));
}

// A zlib stream of n bytes of one value below 144, written without holding them: a literal, then
// copies of 258 bytes at distance 1 in fixed Huffman codes (13 bits each), then literals.
inline std::string zlibRepeating(std::uint64_t n, unsigned char value = 0) {
    std::string out("\x78\x01", 2);
    std::uint32_t bits = 0;
    int count = 0;
    auto put = [&](std::uint32_t value, int length) {  // LSB first
        bits |= value << count;
        count += length;
        while (count >= 8) {
            out.push_back(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    auto putCode = [&](std::uint32_t code, int length) {  // Huffman codes go MSB first
        for (int i = length - 1; i >= 0; --i) put(code >> i & 1, 1);
    };
    put(1, 1);  // final block
    put(1, 2);  // fixed codes
    std::uint64_t left = n;
    if (left > 0) {
        putCode(0x30 + value, 8);
        --left;
    }
    for (; left >= 258; left -= 258) {
        putCode(0xC5, 8);  // length 258
        putCode(0, 5);     // distance 1
    }
    for (; left > 0; --left) putCode(0x30 + value, 8);
    putCode(0, 7);  // end of block
    if (count > 0) out.push_back(static_cast<char>(bits & 0xFF));
    std::uint64_t a = 1, b = 0;  // Adler-32
    for (std::uint64_t i = 0; i < n; ++i) {
        a = (a + value) % 65521;
        b = (b + a) % 65521;
        if (value == 0) {  // a stays 1: the rest in one step
            b = (b + (n - 1 - i)) % 65521;
            break;
        }
    }
    putBe32(out, static_cast<std::uint32_t>(b << 16 | a));
    return out;
}

// A PNG of `width` x `height` whose pixels are all zero (black, or clear with alpha). colour:
// 2 RGB, 6 RGBA, 0 grey, 4 grey with alpha, 3 indexed (one palette entry); depth 1 to 16 as the
// colour type allows; interlaced or not; its image data running on for `runOn` zero bytes past
// what the rows need.
inline std::string png(std::uint32_t width, std::uint32_t height, int colour = 2, int depth = 8,
                       bool interlaced = false, std::uint64_t runOn = 0) {
    const int channels = colour == 2 ? 3 : colour == 6 ? 4 : colour == 4 ? 2 : 1;
    auto rowBytes = [&](std::uint64_t w) { return (w * channels * depth + 7) / 8; };
    std::uint64_t raw = 0;  // every row with its filter byte; all zero
    if (!interlaced) {
        raw = (rowBytes(width) + 1) * height;
    } else {
        static constexpr int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : kPass) {
            const std::uint64_t w = width > std::uint32_t(p[0]) ? (width - p[0] + p[2] - 1) / p[2] : 0;
            const std::uint64_t h = height > std::uint32_t(p[1]) ? (height - p[1] + p[3] - 1) / p[3] : 0;
            if (w > 0 && h > 0) raw += (rowBytes(w) + 1) * h;
        }
    }
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBe32(header, width);
    putBe32(header, height);
    header +=
        {static_cast<char>(depth), static_cast<char>(colour), 0, 0, static_cast<char>(interlaced ? 1 : 0)};
    putChunk(out, "IHDR", header);
    if (colour == 3) putChunk(out, "PLTE", std::string(3, '\x40'));
    putChunk(out, "IDAT", zlibRepeating(raw + runOn));
    putChunk(out, "IEND", "");
    return out;
}

// The PNG with `count` compressed comments (zTXt) of `length` letters each before its end.
inline std::string withComments(const std::string& png, int count, std::uint64_t length) {
    const std::string end = png.substr(png.size() - 12);
    std::string out = png.substr(0, png.size() - 12);
    const std::string comment = std::string("Comment\0\0", 9) + zlibRepeating(length, 'a');
    for (int i = 0; i < count; ++i) putChunk(out, "zTXt", comment);
    return out + end;
}

// A 16 x 16 JPEG (sequential or progressive) whose frame header then claims width x height: the
// decoder fills in what the data lacks.
inline std::string jpegClaiming(int width, int height, bool progressive = false) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 190));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    std::string out = bytes.toStdString();
    const std::size_t frame = out.find(progressive ? "\xFF\xC2" : "\xFF\xC0");
    if (frame == std::string::npos) return {};
    out[frame + 5] = static_cast<char>(height >> 8);
    out[frame + 6] = static_cast<char>(height & 0xFF);
    out[frame + 7] = static_cast<char>(width >> 8);
    out[frame + 8] = static_cast<char>(width & 0xFF);
    return out;
}

// The JPEG with its last scan repeated until it has `scans` scans: each one walks every block
// of its component again.
inline std::string withRepeatedScans(const std::string& jpeg, int scans) {
    const std::size_t last = jpeg.rfind("\xFF\xDA");
    const std::size_t end = jpeg.rfind("\xFF\xD9");
    if (last == std::string::npos || end == std::string::npos || end < last) return {};
    std::string out = jpeg.substr(0, last);
    const std::string scan = jpeg.substr(last, end - last);
    for (int i = 0; i < scans; ++i) out += scan;
    return out + "\xFF\xD9";
}

// A GIF whose logical screen is width x height and whose one frame is a single pixel.
inline std::string gifScreen(std::uint32_t width, std::uint32_t height) {
    std::string out = "GIF89a";
    putLe16(out, width);
    putLe16(out, height);
    out += std::string("\x80\x00\x00", 3);              // a global palette of two colours
    out += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);  // black, white
    out += ',';
    putLe16(out, 0);
    putLe16(out, 0);
    putLe16(out, 1);
    putLe16(out, 1);
    out += std::string("\x00\x02\x02\x44\x01\x00;", 7);  // no local palette, one pixel, end
    return out;
}

// A GIF of one 16 x 16 frame whose LZW data builds the longest string the table can hold (4,093
// pixels) and then names it `repeats` times: each 12-bit code makes the decoder walk 4,093
// pixels, in the frame or past it.
inline std::string gifLzwRepeats(int repeats) {
    std::string out = "GIF89a";
    putLe16(out, 16);
    putLe16(out, 16);
    out += std::string("\x81\x00\x00", 3);  // a global palette of four colours
    out += std::string(12, '\x80');
    out += ',';
    putLe16(out, 0);
    putLe16(out, 0);
    putLe16(out, 16);
    putLe16(out, 16);
    out += '\0';
    out += '\x02';  // LZW minimum code size: clear 4, end 5, first free code 6
    std::string data;
    std::uint32_t bits = 0;
    int count = 0;
    int codeSize = 3;
    int next = 6;
    auto put = [&](std::uint32_t code) {
        bits |= code << count;
        count += codeSize;
        while (count >= 8) {
            data.push_back(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    put(4);                // clear
    put(0);                // the first pixel
    while (next < 4096) {  // each code names the entry being made: one pixel longer each time
        put(static_cast<std::uint32_t>(next));
        ++next;
        if (next >= (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    for (int i = 0; i < repeats; ++i) put(4095);
    put(5);  // end
    if (count > 0) data.push_back(static_cast<char>(bits & 0xFF));
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    return out + std::string("\0;", 2);
}

// An icon (type 1) or cursor (type 2) file whose one entry holds `inner` (a PNG) and whose
// directory names 256 x 256.
inline std::string iconHolding(const std::string& inner, int type = 1) {
    std::string out;
    putLe16(out, 0);
    putLe16(out, static_cast<std::uint32_t>(type));
    putLe16(out, 1);
    out += std::string("\x00\x00\x00\x00", 4);  // 256 x 256, no palette
    putLe16(out, 1);
    putLe16(out, 32);
    putLe32(out, static_cast<std::uint32_t>(inner.size()));
    putLe32(out, 22);
    return out + inner;
}

// An 8-bit run-length BMP of width x height whose data is a single end-of-picture code.
inline std::string bmpRle(std::int32_t width, std::int32_t height) {
    std::string info;
    putLe32(info, 40);
    putLe32(info, static_cast<std::uint32_t>(width));
    putLe32(info, static_cast<std::uint32_t>(height));
    putLe16(info, 1);
    putLe16(info, 8);
    putLe32(info, 1);  // BI_RLE8
    putLe32(info, 2);
    putLe32(info, 2835);
    putLe32(info, 2835);
    putLe32(info, 2);
    putLe32(info, 0);
    const std::string palette("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8);
    std::string out = "BM";
    putLe32(out, static_cast<std::uint32_t>(14 + info.size() + palette.size() + 2));
    putLe32(out, 0);
    putLe32(out, static_cast<std::uint32_t>(14 + info.size() + palette.size()));
    return out + info + palette + std::string("\x00\x01", 2);
}

// The PNG with `count` chunks of `type` holding `data` after its header (or before its end).
inline std::string withChunks(const std::string& png, const char* type, int count, const std::string& data,
                              bool atEnd = false) {
    const std::size_t at = atEnd ? png.size() - 12 : 33;  // before IEND, or after IHDR
    std::string chunks;
    for (int i = 0; i < count; ++i) putChunk(chunks, type, data);
    return png.substr(0, at) + chunks + png.substr(at);
}

// A suggested palette (sPLT) of `entries` 8-bit entries, as the decoder keeps it in memory.
inline std::string suggestedPalette(std::uint32_t entries) {
    std::string data("palette\0\x08", 9);
    for (std::uint32_t i = 0; i < entries; ++i) data += std::string("\x10\x20\x30\xFF\x00\x01", 6);
    return data;
}

// The JPEG with `count` segments of marker `code` (0xFE a comment, 0xE1 APP1, ...), each of
// `length` bytes of body, after its JFIF segment.
inline std::string withSegments(const std::string& jpeg, unsigned code, int count, std::size_t length) {
    const std::size_t at =
        jpeg.compare(2, 2, "\xFF\xE0") == 0
            ? 4 + (static_cast<unsigned char>(jpeg[4]) << 8 | static_cast<unsigned char>(jpeg[5]))
            : 2;
    std::string segment("\xFF", 1);
    segment += static_cast<char>(code);
    segment += static_cast<char>((length + 2) >> 8);
    segment += static_cast<char>((length + 2) & 0xFF);
    segment += std::string(length, 'm');
    std::string segments;
    segments.reserve(segment.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) segments += segment;
    return jpeg.substr(0, at) + segments + jpeg.substr(at);
}

// The JPEG with `stray` bytes that belong to no segment after its JFIF segment (or right after its
// start), as some cameras and editors write them.
inline std::string withStrayBytes(const std::string& jpeg, const std::string& stray,
                                  bool afterStart = false) {
    const std::size_t at =
        afterStart ? 2 : 4 + (static_cast<unsigned char>(jpeg[4]) << 8 | static_cast<unsigned char>(jpeg[5]));
    return jpeg.substr(0, at) + stray + jpeg.substr(at);
}

}  // namespace hostile
