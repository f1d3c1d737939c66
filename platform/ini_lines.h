// The lines of an INI file as they stand on disk, for writes that change only the lines they
// must, as the Windows profile functions do: every other byte of the file (blank lines, lines
// without '=', comments, line breaks, spacing) stays as it was, so rewriting a file never makes
// it grow by itself. Lines are read the way the file's reader (SimpleIni, as ini_file.cpp sets
// it up) reads them; names and values here are the file's GBK bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Names compare without regard to the case of ASCII letters, as with the profile functions. In
// GBK a byte 0x81..0xFE starts a two-byte character whose second byte may be an ASCII letter's
// (丄 is 81 41, 乤 is 81 61): that byte belongs to the character and is compared as it is.
struct GbkNoCase {
    static unsigned char fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
    bool operator()(const char* left, const char* right) const;
};
bool sameIniName(const std::string& left, const std::string& right);

class IniLines {
  public:
    explicit IniLines(std::string_view bytes = {});

    // The key's first line in the section becomes key=value in the key's stored spelling (a line
    // that already holds key=value with that value is left alone; a line without '=' never is) and its other
    // lines go; a missing key is added after the last key of the section's first block, a missing section at
    // the end of the file. The names and the value must be ones the reader reads back as given (ini_file.cpp
    // checks them).
    void set(const std::string& section, const std::string& key, const std::string& value);
    // Removes every line of the key in the section.
    void remove(const std::string& section, const std::string& key);
    std::string bytes() const;

  private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string text;
        std::string_view eol;  // "\r\n", "\n", "\r", or empty for a last line without one
        Kind kind = Kind::Other;
        std::string name;  // the section's or the key's name as the reader sees it
    };
    struct Found {
        std::vector<std::size_t> keyLines;    // the key's lines, in file order
        std::size_t header = npos;            // the section's first header line
        std::size_t lastInFirstBlock = npos;  // the last key line of that header's block
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static Line classify(std::string text, std::string_view eol, bool first);
    Found find(const std::string& section, const std::string& key) const;
    void insert(std::size_t at, std::string text);

    std::vector<Line> lines_;
    std::string_view eol_ = "\n";  // the file's own line break, for the lines a write adds
};

}  // namespace platform
