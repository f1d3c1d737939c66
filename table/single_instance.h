// One running copy of the game per user. The lock is an flock(2) on a file named after the
// game's lock name; the kernel releases it when the holder ends, even by a crash, so a stale
// file never keeps the game from starting.
#pragma once

#include <string>

namespace table {

class SingleInstanceLock {
  public:
    enum class Result {
        Acquired,       // this process now holds the lock
        HeldElsewhere,  // another running copy holds it
        Unavailable,    // the lock file cannot be opened: start-up goes on without the lock
    };

    SingleInstanceLock() = default;
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
    ~SingleInstanceLock();

    // The lock file for a name inside a folder; blanks and slashes of the name are kept
    // readable but safe.
    static std::string lockPath(const std::string& folder, const std::string& name);
    // The per-user folder for the lock: $XDG_RUNTIME_DIR, else /tmp (the file name then carries
    // the user id).
    static std::string defaultLockPath(const std::string& name);

    // Tries the lock at once, without waiting. The lock is held until release() or the end of
    // the process.
    Result acquire(const std::string& path);
    void release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace table
