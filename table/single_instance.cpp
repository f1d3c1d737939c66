// The single-instance lock: flock(2) on the user's lock file, an open-file-description write lock
// (fcntl) on the program folder's.
#include "table/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace table {

SingleInstanceLock::~SingleInstanceLock() { release(); }

std::string SingleInstanceLock::lockPath(const std::string& folder, const std::string& name) {
    std::string file;
    for (char c : name) file.push_back(c == '/' || c == '\\' ? '_' : c);
    return folder + "/" + file + ".lock";
}

std::string SingleInstanceLock::defaultLockPath(const std::string& name) {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat st {};
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) return lockPath(runtime, name);
    }
    return lockPath("/tmp", "lanvorn-" + std::to_string(::getuid()) + "-" + name);
}

namespace {

// O_CLOEXEC: a mail client or viewer started from the game must not inherit the lock and keep it
// after the game ends. O_NOFOLLOW: /tmp and shared program folders are shared, never follow a
// planted link. O_NONBLOCK: opening a named pipe must not wait for a writer (it is no lock).
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// The whole file, for the folder's fcntl locks.
struct flock wholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A folder lock file this copy has just made: it gets the folder's group (when this user belongs
// to it) and the folder's group and other write bits, whatever the umask, so that every user who
// may write the folder can hold it. It stays readable, so that a user who can only read the
// folder still finds a running copy.
void shareWithFolderUsers(int fd, const std::string& path) {
    mode_t mode = 0644;
    struct stat folder {};
    if (::stat(folderOf(path).c_str(), &folder) == 0) {
        if ((folder.st_mode & S_IWGRP) && ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) == 0)
            mode |= S_IWGRP;
        mode |= folder.st_mode & S_IWOTH;
    }
    (void)::fchmod(fd, mode);
}

// The user's lock: the user's own regular file, taken with an flock. On a read-only disk a lock
// file made before is locked through a reading handle; a user's lock that this user cannot
// write is someone else's file, and not opened at all.
int takeUserLock(const std::string& path, SingleInstanceLock::Result& result) {
    using Result = SingleInstanceLock::Result;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0600);
    if (fd < 0 && errno == EROFS) fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
    result = Result::Unavailable;
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (errno == EWOULDBLOCK) result = Result::HeldElsewhere;
        ::close(fd);
        return -1;
    }
    result = Result::Acquired;
    return fd;
}

// The program folder's lock. Only a file this copy has just made is given its mode; a file found
// at the name is used as it is, and only when it is a plain lock file (regular, empty, one name):
// anything else there (a named pipe, a link, another user's renamed record) is never changed,
// and the folder goes unguarded. A running copy holds a write lock, which needs a handle that
// may write the file; a read lock held by someone is no running copy, and keeps nobody out.
int takeFolderLock(const std::string& path, SingleInstanceLock::Result& result) {
    using Result = SingleInstanceLock::Result;
    result = Result::Unavailable;
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0600);
    if (fd >= 0) {
        shareWithFolderUsers(fd, path);
    } else {
        fd = ::open(path.c_str(), O_RDWR | kOpenFlags);
        // A user who cannot write the file, or a read-only disk: this copy cannot hold the
        // folder, but still finds a copy that does.
        if (fd < 0 && (errno == EACCES || errno == EROFS)) {
            fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
            writable = false;
        }
    }
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0 || st.st_nlink != 1) {
        ::close(fd);
        return -1;
    }
    struct flock lock = wholeFile(F_WRLCK);
    if (writable && ::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
        result = Result::Acquired;
        return fd;
    }
    struct flock holder = wholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &holder) == 0 && holder.l_type == F_WRLCK) result = Result::HeldElsewhere;
    ::close(fd);
    return -1;
}

}  // namespace

SingleInstanceLock::Result SingleInstanceLock::acquire(const std::string& path, Scope scope) {
    release();
    Result result = Result::Unavailable;
    fd_ = scope == Scope::Folder ? takeFolderLock(path, result) : takeUserLock(path, result);
    return result;
}

void SingleInstanceLock::release() {
    if (fd_ < 0) return;
    // Closing the descriptor drops the lock; the file stays for the next start.
    ::close(fd_);
    fd_ = -1;
}

}  // namespace table
