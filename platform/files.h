// Whole-file reads and atomic whole-file writes. Files that hold a player's data are never
// written in place: the bytes go to a temporary file in the same folder, are flushed, the
// temporary file is renamed over the old one and the folder is flushed too, so a crash or a
// power cut leaves either the old or the new file.
//
// Only regular files are read, and every reader says how large a file of its kind may be: a
// directory, a device, a pipe or a file above the limit reads as unreadable (damaged), so a
// planted link to /dev/zero or a huge file can neither hang the game nor fill its memory.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Size limits of the files the game reads, each far above what a real file of that kind holds.
inline constexpr std::size_t kMaxIniBytes = 1u << 20;           // game.ini, a player's INI file
inline constexpr std::size_t kMaxImageGroupBytes = 64u << 20;   // spai.img, hpai.img, face.img
inline constexpr std::size_t kMaxPictureBytes = 16u << 20;      // a background picture, 2.cur
inline constexpr std::size_t kMaxSoundEffectBytes = 32u << 20;  // a WAV file
inline constexpr std::size_t kMaxMusicBytes = 8u << 20;         // a MIDI file
inline constexpr std::size_t kMaxRecordBytes = 64u << 10;       // a player record
inline constexpr std::size_t kDefaultMaxFileBytes = 64u << 20;

// The bytes of a regular file of at most maxBytes; nullopt when the file is missing, is no
// regular file, cannot be read or is larger.
std::optional<std::string> readWholeFile(const std::string& path,
                                         std::size_t maxBytes = kDefaultMaxFileBytes);
// Who may read a file the game creates: everyone the umask allows, or its owner alone (a
// player's record and profile).
enum class FileAccess { Shared, OwnerOnly };

// Replaces the file atomically. Leaves the file as it was (and returns false) when it cannot,
// also when the path names no regular file or one the user may not write. The new file keeps
// the old one's permissions; a new file gets the ordinary ones (0666 less the umask), or 0600
// for OwnerOnly.
bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         FileAccess access = FileAccess::Shared);

// The call that flushes an open file or folder to the disk (fsync). Tests put in one that
// notes what was flushed when; an empty one puts fsync back. Returns the one installed before.
using SyncCall = std::function<int(int fd)>;
SyncCall setSyncCall(SyncCall call);
// True for an existing regular file.
bool fileExists(const std::string& path);
// True when the file is there but this user may not open it for reading: its permissions
// refuse him (another user's file in a shared folder).
bool readingRefused(const std::string& path);
// Whether writeFileAtomically could replace (or create) the file: its folder can be written,
// and the path is missing or a regular file the user may write.
bool canReplaceFile(const std::string& path);

}  // namespace platform
