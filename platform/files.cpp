// Whole-file reads and atomic writes (POSIX).
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The temporary files of a write are "<name>.tmpXXXXXX" (mkstemp's six letters or digits).
constexpr const char* kTempMark = ".tmp";
constexpr std::size_t kTempSuffixLength = 6;

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isTempSuffix(const char* s) {
    std::size_t n = 0;
    for (; s[n] != '\0'; ++n) {
        const char c = s[n];
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum || n >= kTempSuffixLength) return false;
    }
    return n == kTempSuffixLength;
}

// A write that was cut short (the program killed or the machine off) leaves its temporary file
// behind. Before the next write of the same file those are removed: only names of exactly our
// pattern, only regular files of this user, so nothing that is not ours is touched.
void removeStaleTemporaries(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string prefix = nameOf(path) + kTempMark;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        if (!isTempSuffix(entry->d_name + prefix.size())) continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// The permissions a newly created file gets: 0666 less the process's umask (read without
// changing it where the system tells it).
mode_t newFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 0644;
}

SyncCall& syncCall() {
    static SyncCall call;
    return call;
}

int syncFd(int fd) { return syncCall() ? syncCall()(fd) : ::fsync(fd); }

// After a rename the new name lives in the folder: until the folder reaches the disk, a power
// cut may bring back the old file (or none). Some file systems cannot flush a folder; the file
// is in place either way, so that is no failure of the write.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    syncFd(fd);
    ::close(fd);
}

bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Whether this process may do it, judged with the ids and capabilities a write will use (the
// effective ones; plain access() asks with the real ones).
bool mayAccess(const std::string& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a named pipe must not wait for a writer; it is refused below anyway.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    // Read to the end (the file may have grown since fstat), but never past the limit.
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ok = false;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readingRefused(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EACCES || errno == EPERM;
}

bool canReplaceFile(const std::string& path) {
    if (!mayAccess(folderOf(path), W_OK | X_OK)) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode) && mayAccess(path, W_OK);
}

SyncCall setSyncCall(SyncCall call) { return std::exchange(syncCall(), std::move(call)); }

bool writeFileAtomically(const std::string& path, const std::string& bytes, FileAccess access) {
    // The old file decides the new one's permissions; a file the user may not write (or a
    // folder, a device) is not replaced behind the user's back.
    mode_t mode = 0;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode) || !mayAccess(path, W_OK)) return false;
        mode = old.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = newFileMode();
        if (access == FileAccess::OwnerOnly) mode &= 0600;
    } else {
        return false;
    }
    removeStaleTemporaries(path);
    std::string pattern = path + kTempMark + std::string(kTempSuffixLength, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const std::string tmp(name.data());
    // The permissions first, so that they reach the disk with the bytes.
    bool ok = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && syncFd(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(tmp.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

}  // namespace platform
