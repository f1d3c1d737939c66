// One running copy of the game per user, and one per program folder. The lock is an flock(2) on
// a file named after the game's lock name; the kernel releases it when the holder ends, even by
// a crash, so a stale file never keeps the game from starting.
#pragma once

#include <string>

namespace table {

class SingleInstanceLock {
  public:
    enum class Result {
        Acquired,       // this process now holds the lock
        HeldElsewhere,  // another running copy holds it
        Unavailable,    // the lock file cannot be opened, or is not this user's to take:
                        // start-up goes on without the lock
    };

    // Whose copies the lock keeps apart, and so who may own and open its file.
    enum class Scope {
        // One user's copies. The file is the user's own (made 0600); in a folder that others can
        // write, such as /tmp, a file someone else made there is not this user's lock and is
        // never taken, so another user cannot keep the game from starting.
        User,
        // Every user's copies on one program folder. The file belongs to whoever made it first
        // and every user who can use the folder can open it for reading, which is enough to hold
        // an flock, so the second user's copy finds the first one's lock.
        Folder,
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
    Result acquire(const std::string& path, Scope scope = Scope::User);
    void release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace table
