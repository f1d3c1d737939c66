// Walks a standard MIDI file's chunks and events without keeping any of them.
#include "platform/midi_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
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

// A channel message: its tick from the start of the track, its status and its data bytes.
using ChannelMessage =
    std::function<void(std::uint64_t tick, std::uint32_t status, std::uint32_t data1, std::uint32_t data2)>;

bool walkTrack(std::string_view track, const ChannelMessage& onMessage) {
    Reader in(track);
    std::uint32_t running = 0;  // the status a data byte continues; 0 before the first
    std::uint64_t tick = 0;
    while (!in.atEnd()) {
        const auto delta = in.variable();
        if (!delta) return false;
        tick += *delta;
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
            const auto data1 = haveFirstData ? first : in.byte();
            const auto data2 = (kind == 0xC || kind == 0xD) ? std::optional<std::uint32_t>(0) : in.byte();
            if (!data1 || !data2) return false;
            if (onMessage) onMessage(tick, status, *data1, *data2);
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

// Calls onTrack with each of the tracks the header counts; false when the file is damaged. The
// bytes are a bare standard MIDI file: a RIFF wrapper is taken off once, by standardMidiFile.
bool walkTracks(std::string_view bytes, const std::function<bool(std::string_view)>& onTrack) {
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
        if (in.left() < 8) return false;
        const std::string_view id = in.take(4);
        const auto length = in.bigEndian(4);
        if (!length || *length > in.left()) return false;
        const std::string_view chunk = in.take(*length);
        if (id != "MTrk") continue;
        if (!onTrack(chunk)) return false;
        ++found;
    }
    return true;
}

}  // namespace

std::string_view standardMidiFile(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "RMID")
        bytes = insideRiff(bytes);
    const bool clean = walkTracks(bytes, [](std::string_view track) { return walkTrack(track, {}); });
    return clean ? bytes : std::string_view();
}

MidiInstruments midiInstruments(std::string_view tune) {
    constexpr std::uint64_t kNever = ~std::uint64_t{0};
    constexpr std::uint32_t kPercussionChannel = 9;
    std::array<std::set<int>, 16> programs;
    std::array<std::uint64_t, 16> firstNote, firstProgram;
    firstNote.fill(kNever);
    firstProgram.fill(kNever);
    walkTracks(tune, [&](std::string_view track) {
        return walkTrack(
            track, [&](std::uint64_t tick, std::uint32_t status, std::uint32_t data1, std::uint32_t data2) {
                const std::uint32_t channel = status & 0x0F;
                if ((status & 0xF0) == 0xC0) {
                    programs[channel].insert(static_cast<int>(data1 & 0x7F));
                    firstProgram[channel] = std::min(firstProgram[channel], tick);
                } else if ((status & 0xF0) == 0x90 && data2 != 0) {
                    firstNote[channel] = std::min(firstNote[channel], tick);
                }
            });
    });
    MidiInstruments used;
    for (std::uint32_t channel = 0; channel < 16; ++channel) {
        if (firstNote[channel] == kNever) continue;  // a channel that never sounds needs nothing
        std::set<int>& to = channel == kPercussionChannel ? used.drumKits : used.programs;
        to.insert(programs[channel].begin(), programs[channel].end());
        // Notes before the channel's first program change sound with program 0.
        if (firstNote[channel] < firstProgram[channel]) to.insert(0);
    }
    return used;
}

}  // namespace platform
