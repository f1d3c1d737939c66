// INI files with the profile rules the game was written against: sections and keys are
// case-insensitive, lines are key=value without blanks, a missing key reads as an empty text,
// and a write creates the file, the section and the key as needed, changing no other line. The
// file is GBK on disk; the API speaks UTF-8. Every write replaces the file atomically.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

class IniData;

// A whole INI file read once and held in memory, for callers that look up or change many values:
// the same rules as readIni and writeIni, one read, and one atomic write for all the changes.
class IniDocument {
  public:
    IniDocument();
    ~IniDocument();
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    // Reads the file; a missing file is an empty document. False when the file exists but cannot
    // be read (too large, no regular file): the document is then empty and save() refuses, so
    // the file is never replaced by what little was known of it.
    bool load(const std::string& path);
    // As readIni.
    std::string value(const std::string& section, const std::string& key) const;
    // As writeIni, in memory only: false (and nothing changed) for what writeIni refuses.
    bool setValue(const std::string& section, const std::string& key, const std::string& value);
    // Replaces the file with the document atomically; false when it cannot, when load() failed,
    // or when the file would grow past the size the reader takes (the old file then stays).
    // A file the save creates gets the permissions `access` asks for.
    bool save(const std::string& path, FileAccess access = FileAccess::Shared);

  private:
    std::unique_ptr<IniData> data_;
    bool loaded_ = true;
};

// How many times an INI file has been read from disk since the program started.
std::size_t iniFileReads();
// How many saves of a file have failed since the program started (a write of text the file
// cannot hold is refused before any save and not counted).
std::size_t iniSavesFailed();

// Reads one value; empty when the file, section or key is missing.
std::string readIni(const std::string& path, const std::string& section, const std::string& key);
// Whether writeIni takes the names and the value (see below); a write of accepted text that
// fails met a file that cannot be saved.
bool iniValueAccepted(const std::string& section, const std::string& key, const std::string& value);
// Writes one value; false (and the file unchanged) when the file cannot be written, the text
// does not fit GBK, or the value would not read back as given (blanks at its ends, a line
// break, a NUL byte). A file the write creates gets the permissions `access` asks for.
bool writeIni(const std::string& path, const std::string& section, const std::string& key,
              const std::string& value, FileAccess access = FileAccess::Shared);
// The key names of a section, in file order (empty when missing).
std::vector<std::string> iniKeys(const std::string& path, const std::string& section);
// Removes a key; false when the file cannot be written.
bool deleteIniKey(const std::string& path, const std::string& section, const std::string& key);
// Whether writes to the file can be saved: its folder can be written and the file is missing,
// or a regular file that can be written and read within the size limit.
bool iniWritable(const std::string& path);

}  // namespace platform
