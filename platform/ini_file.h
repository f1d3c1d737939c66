// INI files with the profile rules the game was written against: sections and keys are
// case-insensitive, lines are key=value without blanks, a missing key reads as an empty text,
// and a write creates the file, the section and the key as needed. The file is GBK on disk;
// the API speaks UTF-8. Every write replaces the file atomically.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

// Reads one value; empty when the file, section or key is missing.
std::string readIni(const std::string& path, const std::string& section, const std::string& key);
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
