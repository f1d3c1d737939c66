// Reader and writer of the image-group container.
#include "platform/image_group.h"

#include <cstdint>

#include "platform/files.h"

namespace platform {

namespace {
// The four bytes that open every group; parse checks them before it reads the count.
constexpr char kMagic[4] = {'L', 'V', 'I', 'G'};
// Far more than any group holds; keeps a damaged count from reserving gigabytes.
constexpr std::uint32_t kMaxPictures = 100000;

// Builds a value from four bytes at position at, lowest first; callers make sure those bytes
// exist, since nothing here checks.
std::uint32_t readU32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Appends v lowest byte first, mirroring readU32: 0x01020304 goes out as 04 03 02 01.
void writeU32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::optional<ImageGroup> fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}
}  // namespace

std::optional<ImageGroup> ImageGroup::parse(const std::string& bytes, std::string* error) {
    if (bytes.size() < 8 || bytes.compare(0, 4, kMagic, 4) != 0) return fail(error, "not an image group");
    const std::uint32_t count = readU32(bytes, 4);
    if (count > kMaxPictures) return fail(error, "picture count out of range");
    // Each picture takes at least its four length bytes: a count the file cannot hold is damage,
    // found before any room is reserved for it.
    if (count > (bytes.size() - 8) / 4) return fail(error, "truncated image group");
    ImageGroup group;
    group.pictures_.reserve(count);
    std::size_t at = 8;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Compares by subtraction rather than at + 4, so no sum can wrap; at never passes the
        // size, since each step was checked.
        if (bytes.size() - at < 4) return fail(error, "truncated image group");
        const std::uint32_t len = readU32(bytes, at);
        at += 4;
        if (bytes.size() - at < len) return fail(error, "truncated image group");
        // Copies the len bytes starting at at into a string of its own.
        group.pictures_.emplace_back(bytes, at, len);
        at += len;
    }
    // Every byte must belong to a picture: "LVIG", count 1, length 3 and "abc" make 15 bytes and
    // leave at at 15, so a 16th byte refuses the file.
    if (at != bytes.size()) return fail(error, "trailing bytes after the last picture");
    return group;
}

std::optional<ImageGroup> ImageGroup::load(const std::string& path, std::string* error) {
    auto bytes = readWholeFile(path, kMaxImageGroupBytes);
    if (!bytes) return fail(error, "cannot read the file");
    return parse(*bytes, error);
}

const std::string& ImageGroup::picture(std::size_t index) const {
    // Static, so the returned reference stays valid for any index.
    static const std::string empty;
    return index < pictures_.size() ? pictures_[index] : empty;
}

std::string ImageGroup::serialize(const std::vector<std::string>& pictures) {
    std::string out(kMagic, 4);
    writeU32(out, static_cast<std::uint32_t>(pictures.size()));
    for (const auto& p : pictures) {
        writeU32(out, static_cast<std::uint32_t>(p.size()));
        out += p;
    }
    return out;
}

// Shared access: an existing group keeps its permissions, and a new one gets 0666 less the umask.
bool ImageGroup::save(const std::string& path, const std::vector<std::string>& pictures) {
    return writeFileAtomically(path, serialize(pictures));
}

}  // namespace platform
