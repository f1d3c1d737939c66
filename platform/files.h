// Whole-file reads and atomic whole-file writes. Files that hold a player's data are never
// written in place: the bytes go to a temporary file in the same folder, are flushed, and
// the temporary file is renamed over the old one, so a crash leaves either the old or the new file.
#pragma once

#include <optional>
#include <string>

namespace platform {

std::optional<std::string> readWholeFile(const std::string& path);
bool writeFileAtomically(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);

}  // namespace platform
