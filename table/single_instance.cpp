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

SingleInstanceLock::Result SingleInstanceLock::acquire(const std::string& path) {
    release();
    // O_CLOEXEC: a mail client or viewer started from the game must not inherit the lock and keep
    // it after the game ends. O_NOFOLLOW: /tmp is shared, never follow a planted link.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // On a read-only disk a lock file made before can still be locked through a reading handle.
    if (fd < 0 && (errno == EROFS || errno == EACCES))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Result::Unavailable;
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
