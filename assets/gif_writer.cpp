// GIF89a encoder: fixed palette, LZW with 12-bit codes, a clear code when the table is full.
#include "assets/gif_writer.h"

#include <cstdint>

namespace assets {

namespace {

// Palette slot 255 is the transparent entry: pixels with alpha under 128 map here, and it is also
// written as the background index and as each frame's transparent index.
constexpr int transparentIndex = 255;

// GIF stores 16-bit fields low byte first; bits above 16 are dropped, so sizes and delays must
// stay under 65536.
void putU16(std::string& out, int v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Builds all 256 entries (768 bytes): a 6x6x6 cube with channel steps of 51, so index = r*36 + g*6
// + b, then a grey ramp, then black for the transparent slot.
std::string palette() {
    std::string p;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                p.push_back(static_cast<char>(r * 51));
                p.push_back(static_cast<char>(g * 51));
                p.push_back(static_cast<char>(b * 51));
            }
    for (int i = 0; i < 39; ++i) {  // greys 216..254
        // Spreads 39 greys from 0 to 255, e.g. i=19 gives 19*255/38 = 127.
        const char v = static_cast<char>(i * 255 / 38);
        p.append(3, v);
    }
    p.append(3, '\0');  // 255: transparent
    return p;
}

int paletteIndex(QRgb c) {
    if (qAlpha(c) < 128) return transparentIndex;
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    // Colours whose channels differ by under 14 go to the grey ramp, e.g. (100,100,100) gives
    // (100*38+127)/255 = 15, index 231; others round each channel to the nearest cube step, e.g.
    // 200 gives 225/51 = 4.
    if (hi - lo < 14) return 216 + ((r + g + b) / 3 * 38 + 127) / 255;
    return ((r + 25) / 51) * 36 + ((g + 25) / 51) * 6 + (b + 25) / 51;
}

// Packs codes least-significant bit first, as GIF's LZW stream requires; fewer than 8 bits stay
// pending between calls, so a 12-bit code fits in the 32-bit accumulator.
class BitPacker {
  public:
    void put(int code, int bits) {
        acc_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<char>(acc_ & 0xFF));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    // Flushes the last partial byte, zero-filled above the pending bits.
    std::string finish() {
        if (count_ > 0) bytes_.push_back(static_cast<char>(acc_ & 0xFF));
        return bytes_;
    }

  private:
    std::uint32_t acc_ = 0;
    int count_ = 0;
    std::string bytes_;
};

// The table holds the code for each known string as (prefix code, next byte), or -1; 4096*256
// slots cover every 12-bit prefix. Output starts with a clear code, and on empty input prefix
// stays 0, so one code 0 is still written.
std::string lzw(const std::vector<std::uint8_t>& pixels) {
    const int clear = 256, end = 257;
    std::vector<std::int16_t> table(4096 * 256, -1);  // (prefix code, next byte) -> code
    BitPacker out;
    int codeSize = 9, next = 258;
    out.put(clear, codeSize);
    int prefix = pixels.empty() ? 0 : pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const int k = pixels[i];
        const std::size_t key = static_cast<std::size_t>(prefix) * 256 + static_cast<std::size_t>(k);
        if (table[key] >= 0) {
            prefix = table[key];
            continue;
        }
        out.put(prefix, codeSize);
        table[key] = static_cast<std::int16_t>(next++);
        // Codes widen once next passes 2^codeSize: after code 512 is assigned, next is 513 and
        // later codes take 10 bits.
        if (next > (1 << codeSize) && codeSize < 12) ++codeSize;
        // At 4096 codes, the clear code is written at the current 12-bit width before the width
        // returns to 9.
        if (next == 4096) {  // table full: start afresh
            out.put(clear, codeSize);
            std::fill(table.begin(), table.end(), -1);
            codeSize = 9;
            next = 258;
        }
        prefix = k;
    }
    out.put(prefix, codeSize);
    out.put(end, codeSize);
    return out.finish();
}

}  // namespace

// Writes the header, a screen sized from the first frame, the palette and a loop extension, then
// for each frame a control extension, a full-screen image descriptor and its LZW data. An empty
// frame list gives an empty string.
std::string encodeGif(const std::vector<QImage>& frames, int delayCentiseconds) {
    if (frames.empty()) return {};
    const int w = frames[0].width(), h = frames[0].height();
    std::string out = "GIF89a";
    putU16(out, w);
    putU16(out, h);
    // 0xF7 sets the global-table flag, 8-bit colour resolution and size field 7, i.e. 2^(7+1) =
    // 256 entries.
    out.push_back(static_cast<char>(0xF7));  // global table of 256 colours
    out.push_back(static_cast<char>(transparentIndex));
    out.push_back('\0');
    out += palette();
    // Loop for ever.
    out += std::string(
        "\x21\xFF\x0B"
        "NETSCAPE2.0"
        "\x03\x01\x00\x00\x00",
        19);
    for (const QImage& frame : frames) {
        const QImage img = frame.convertToFormat(QImage::Format_ARGB32);
        out += std::string("\x21\xF9\x04", 3);
        // 0x09 is disposal method 2 (0x08) plus the transparency flag (0x01).
        out.push_back(static_cast<char>(0x09));  // restore to background, transparency on
        putU16(out, delayCentiseconds);
        out.push_back(static_cast<char>(transparentIndex));
        out.push_back('\0');
        out.push_back(',');
        putU16(out, 0);
        putU16(out, 0);
        putU16(out, w);
        putU16(out, h);
        out.push_back('\0');
        std::vector<std::uint8_t> pixels;
        // Each frame is read as w by h from the first frame's size, which is why all frames must
        // match.
        pixels.reserve(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x) pixels.push_back(static_cast<std::uint8_t>(paletteIndex(line[x])));
        }
        // Minimum code size 8, so the decoder expects clear = 256 and end = 257 as lzw() uses.
        out.push_back('\x08');
        const std::string data = lzw(pixels);
        // LZW data goes out in sub-blocks of at most 255 bytes, each led by its length; the zero
        // byte after them ends the image.
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - at);
            out.push_back(static_cast<char>(n));
            out.append(data, at, n);
        }
        out.push_back('\0');
    }
    out.push_back(';');
    return out;
}

}  // namespace assets
