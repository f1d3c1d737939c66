// Walks a standard MIDI file's chunks and events without keeping any of them.
#include "platform/midi_file.h"

#include <cstdint>
#include <optional>

namespace platform {

namespace {

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return at_ >= bytes_.size(); }
    std::size_t left() const { return bytes_.size() - at_; }
    std::size_t at() const { return at_; }

    std::optional<std::uint32_t> byte() {
        if (atEnd()) return std::nullopt;
        return static_cast<unsigned char>(bytes_[at_++]);
    }
    std::optional<std::uint32_t> bigEndian(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            const auto b = byte();
            if (!b) return std::nullopt;
            value = (value << 8) | *b;
        }
        return value;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    std::optional<std::uint32_t> variable() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = byte();
            if (!b) return std::nullopt;
            value = (value << 7) | (*b & 0x7F);
            if ((*b & 0x80) == 0) return value;
        }
        return std::nullopt;
    }
    bool skip(std::size_t count) {
        if (count > left()) return false;
        at_ += count;
        return true;
    }
    std::string_view take(std::size_t count) {
        const std::string_view part = bytes_.substr(at_, count);
        at_ += count;
        return part;
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

bool trackReadsCleanly(std::string_view track) {
    Reader in(track);
    std::uint32_t running = 0;  // the status a data byte continues; 0 before the first
    while (!in.atEnd()) {
        if (!in.variable()) return false;  // the delta time
        const auto first = in.byte();
        if (!first) return false;
        std::uint32_t status = *first;
        bool haveFirstData = false;
        if (status < 0x80) {
            if (running == 0) return false;
            status = running;
            haveFirstData = true;
        }
        if (status == 0xFF) {  // meta event: type, length, data
            const auto type = in.byte();
            const auto length = in.variable();
            if (!type || !length || !in.skip(*length)) return false;
            if (*type == 0x2F) return true;             // end of track: anything after it is never read
        } else if (status == 0xF0 || status == 0xF7) {  // system exclusive: length, data
            const auto length = in.variable();
            if (!length || !in.skip(*length)) return false;
        } else if (status >= 0xF0) {
            return false;  // real-time and common messages have no place in a file
        } else {
            running = status;
            const int kind = static_cast<int>(status >> 4);
            const std::size_t data = (kind == 0xC || kind == 0xD) ? 1 : 2;
            if (!in.skip(data - (haveFirstData ? 1 : 0))) return false;
        }
    }
    return true;
}

std::string_view insideRiff(std::string_view bytes) {
    Reader in(bytes);
    in.skip(12);  // "RIFF", size, "RMID"
    while (in.left() >= 8) {
        const std::string_view id = in.take(4);
        const auto size = in.bigEndian(4);
        if (!size) return {};
        // RIFF sizes are little-endian.
        const std::uint32_t length =
            ((*size & 0xFF) << 24) | ((*size & 0xFF00) << 8) | ((*size >> 8) & 0xFF00) | (*size >> 24);
        if (length > in.left()) return {};
        if (id == "data") return in.take(length);
        in.skip(length + (length & 1));
    }
    return {};
}

}  // namespace

std::string_view standardMidiFile(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "RMID")
        bytes = insideRiff(bytes);
    if (!bytes.starts_with("MThd")) return {};
    Reader in(bytes);
    in.skip(4);
    const auto headerLength = in.bigEndian(4);
    const std::size_t headerStart = in.at();
    const auto format = in.bigEndian(2);
    const auto tracks = in.bigEndian(2);
    const auto division = in.bigEndian(2);
    if (!headerLength || *headerLength < 6 || !format || *format > 2 || !tracks || *tracks == 0 ||
        !division || *division == 0)
        return {};
    if (!in.skip(headerStart + *headerLength - in.at())) return {};
    // The header's count of tracks is what a player reads; other chunks are skipped, and bytes
    // after the last track are never looked at.
    std::uint32_t found = 0;
    while (found < *tracks) {
        if (in.left() < 8) return {};
        const std::string_view id = in.take(4);
        const auto length = in.bigEndian(4);
        if (!length || *length > in.left()) return {};
        const std::string_view chunk = in.take(*length);
        if (id != "MTrk") continue;
        if (!trackReadsCleanly(chunk)) return {};
        ++found;
    }
    return bytes;
}

}  // namespace platform
