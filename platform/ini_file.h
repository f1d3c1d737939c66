// INI files with the profile rules the game was written against: sections and keys are
// case-insensitive, lines are key=value without blanks, a missing key reads as an empty text,
// and a write creates the file, the section and the key as needed. The file is GBK on disk;
// the API speaks UTF-8. Every write replaces the file atomically.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Reads one value; empty when the file, section or key is missing.
std::string readIni(const std::string& path, const std::string& section, const std::string& key);
// Writes one value; false when the file cannot be written or the text does not fit GBK.
bool writeIni(const std::string& path, const std::string& section, const std::string& key,
              const std::string& value);
// The key names of a section, in file order (empty when missing).
std::vector<std::string> iniKeys(const std::string& path, const std::string& section);
// Removes a key; false when the file cannot be written.
bool deleteIniKey(const std::string& path, const std::string& section, const std::string& key);

}  // namespace platform
