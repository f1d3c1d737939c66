// The single-instance lock on top of flock(2).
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

// Whether an opened lock file may be taken for this scope. The program folder's file stays open
// to every user of the folder: one this user made before that reads for the owner alone (umask
// 077, or an earlier version of the game) is opened up for reading.
bool mayTake(int fd, SingleInstanceLock::Scope scope) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    if (scope == SingleInstanceLock::Scope::User) return st.st_uid == ::geteuid();
    constexpr mode_t readable = S_IRUSR | S_IRGRP | S_IROTH;
    if (st.st_uid == ::geteuid() && (st.st_mode & readable) != readable)
        (void)::fchmod(fd, (st.st_mode & 07777) | readable);  // a read-only disk keeps its mode
    return true;
}

}  // namespace

SingleInstanceLock::Result SingleInstanceLock::acquire(const std::string& path, Scope scope) {
    release();
    const bool folder = scope == Scope::Folder;
    // O_CLOEXEC: a mail client or viewer started from the game must not inherit the lock and keep
    // it after the game ends. O_NOFOLLOW: /tmp is shared, never follow a planted link.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, folder ? 0644 : 0600);
    // A reading handle holds an flock too: on a read-only disk for a lock file made before, and
    // for the program folder's lock file that another user made. A user's own lock that this
    // user cannot write is someone else's file, and not retried.
    if (fd < 0 && (errno == EROFS || (folder && errno == EACCES)))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Result::Unavailable;
    if (!mayTake(fd, scope)) {
        ::close(fd);
        return Result::Unavailable;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::HeldElsewhere : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Acquired;
}

void SingleInstanceLock::release() {
    if (fd_ < 0) return;
    // Closing the descriptor drops the lock; the file stays for the next start.
    ::close(fd_);
    fd_ = -1;
}

}  // namespace table
