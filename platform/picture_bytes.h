// Reading a picture file's bytes for the picture reader's two halves, the header walks
// (picture_header.cpp) and what is handed to the decoder (decoder_input.cpp): bounded reads, and
// the walk through a JPEG's markers as the decoder itself makes it, so that both halves see the
// segments the decoder will see. Standard C++ only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::picture_bytes {

// Bytes at a position, each read refusing to pass the end.
class Bytes {
  public:
    explicit Bytes(std::string_view data) : data_(data) {}
    std::size_t size() const { return data_.size(); }
    bool has(std::size_t at, std::size_t n) const { return at <= data_.size() && n <= data_.size() - at; }
    std::uint32_t u8(std::size_t at) const { return static_cast<unsigned char>(data_[at]); }
    std::uint32_t le16(std::size_t at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t le32(std::size_t at) const { return le16(at) | le16(at + 2) << 16; }
    std::uint32_t be16(std::size_t at) const { return u8(at) << 8 | u8(at + 1); }
    std::uint32_t be32(std::size_t at) const { return be16(at) << 16 | be16(at + 2); }
    bool startsWith(std::size_t at, std::string_view magic) const {
        return has(at, magic.size()) && data_.substr(at, magic.size()) == magic;
    }
    std::string_view from(std::size_t at, std::size_t n) const { return data_.substr(at, n); }
    // The position of the next byte of this value from `at`, or the size.
    std::size_t next(std::size_t at, char value) const {
        return std::min(data_.find(value, at), data_.size());
    }

  private:
    std::string_view data_;
};

inline constexpr std::string_view kPngMagic("\x89PNG\r\n\x1a\n", 8);

// A JPEG marker segment: the marker's code, the position of its 0xFF and the value of its length
// field (the two length bytes and the body), so that it ends at at + 2 + length.
struct JpegSegment {
    std::uint32_t code = 0;
    std::size_t at = 0;
    std::size_t length = 0;
    std::size_t end() const { return at + 2 + length; }
};

// Where a walk through a JPEG's markers stopped.
enum class JpegEnd {
    Image,    // at the end-of-image marker
    Data,     // the data ran out, or a final segment after a scan was cut short: the decoder ends it
    Damaged,  // data the decoder refuses, or the visitor refused a segment
};

struct JpegWalk {
    JpegEnd end = JpegEnd::Damaged;
    std::size_t at = 0;  // the end-of-image marker's 0xFF, or where the data stopped counting
};

// Walks a JPEG's markers from just past its start-of-image marker as the decoder does: bytes other
// than a marker before a segment (stray bytes a camera or editor left between header segments,
// or entropy-coded data after a scan) are skipped to the next 0xFF, fill bytes are swallowed, and
// a stuffed zero (FF 00), a restart or TEM marker carries no segment. `visit(const JpegSegment&)`
// sees every marker segment with a length, in order, and returns false to stop the walk as damaged.
template <class Visit>
JpegWalk walkJpeg(const Bytes& b, Visit&& visit) {
    std::size_t at = 2;
    bool scanned = false;  // a start-of-scan has been seen
    while (true) {
        if (!b.has(at, 2)) return {JpegEnd::Data, b.size()};  // data ends without EOI
        if (b.u8(at) != 0xFF) {
            at = b.next(at, '\xFF');
            continue;
        }
        const std::uint32_t code = b.u8(at + 1);
        if (code == 0xFF) {
            ++at;
            continue;
        }
        if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
            at += 2;
            continue;
        }
        if (code == 0xD9) return {JpegEnd::Image, at};
        if (code == 0xD8 || !b.has(at + 2, 2)) return {JpegEnd::Damaged, at};
        const JpegSegment segment{code, at, b.be16(at + 2)};
        if (segment.length < 2 || !b.has(at + 2, segment.length)) {
            // A truncated final segment ends the data; before the first scan it is damage.
            return {scanned ? JpegEnd::Data : JpegEnd::Damaged, at};
        }
        if (!visit(segment)) return {JpegEnd::Damaged, at};
        scanned |= code == 0xDA;
        at = segment.end();
    }
}

}  // namespace platform::picture_bytes
