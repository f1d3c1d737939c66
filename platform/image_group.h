// Image groups (spai.img, hpai.img, face.img): our own small container of pictures.
// Layout, all integers little-endian: "LVIG", a 32-bit count, then per picture a 32-bit byte
// length followed by the picture's bytes (PNG or JPEG). The reader refuses a damaged or
// truncated file instead of reading past its end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ImageGroup {
  public:
    // Reads a whole file; nullopt (with the reason in *error) when missing or damaged.
    static std::optional<ImageGroup> load(const std::string& path, std::string* error = nullptr);
    // Parses bytes held in memory.
    static std::optional<ImageGroup> parse(const std::string& bytes, std::string* error = nullptr);

    std::size_t count() const { return pictures_.size(); }
    // The picture at a 0-based position; empty when out of range.
    const std::string& picture(std::size_t index) const;
    const std::vector<std::string>& pictures() const { return pictures_; }

    static std::string serialize(const std::vector<std::string>& pictures);
    // Writes the group atomically (temporary file, then rename). False on failure.
    static bool save(const std::string& path, const std::vector<std::string>& pictures);

  private:
    std::vector<std::string> pictures_;
};

}  // namespace platform
