// One running copy of the game per user, and one per program folder. The lock is a lock on a file
// named after the game's lock name (an flock(2) for the user's, an fcntl write lock for the
// folder's); the kernel releases it when the holder ends, even by a crash, so a stale file never
// keeps the game from starting.
#pragma once

#include <string>

namespace table {

class SingleInstanceLock {
  public:
    enum class Result {
        Acquired,       // this process now holds the lock
        HeldElsewhere,  // another running copy holds it
        Unavailable,    // the lock file cannot be opened, is not a lock file, is not this
                        // user's to take, or cannot be held by this copy: start-up goes on
                        // without the lock
    };

    // Whose copies the lock keeps apart, and so who may own and open its file.
    enum class Scope {
        // One user's copies. The file is the user's own (made 0600); in a folder that others can
        // write, such as /tmp, a file someone else made there is not this user's lock and is
        // never taken, so another user cannot keep the game from starting.
        User,
        // Every user's copies on one program folder. The file belongs to whoever made it first,
        // who gives it the folder's group and write bits, so every user who may write the
        // folder may write it. A copy holds the folder with a write lock, which only a handle
        // that may write the file can take: a user who can only read the folder finds a running
        // copy's lock, but cannot keep anyone's game out. Only a plain lock file counts (a
        // regular, empty file with one name); anything else at its name is left untouched and
        // the folder goes unguarded.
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
