// Another OS user beside the test (which runs as root): a child process that takes that user's
// ids, does one step as that user, answers with one letter and then stays, keeping what it holds
// (an open file, an flock), until the test lets it go.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace table_test {

inline constexpr uid_t kNobody = 65534;  // another user of the machine
inline constexpr uid_t kThirdUser = 65533;

// Whether the test may take other users' ids (it runs as root).
inline bool canActAsOtherUsers() { return ::geteuid() == 0; }

class OtherUser {
  public:
    // The step runs in the child after fork, so it keeps to plain system calls on values made
    // before (no allocation). uid 0 stays root, in a process of its own.
    OtherUser(uid_t uid, const std::function<char()>& step) {
        int answer[2];
        if (::pipe(answer) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(answer[0]);
            char letter = '!';  // could not become the user
            if (::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0 &&
                ::setresuid(uid, uid, uid) == 0)
                letter = step();
            (void)!::write(answer[1], &letter, 1);
            for (;;) ::pause();
        }
        ::close(answer[1]);
        if (pid_ > 0 && ::read(answer[0], &answer_, 1) != 1) answer_ = 0;
        ::close(answer[0]);
    }
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;
    ~OtherUser() { leave(); }

    char answer() const { return answer_; }
    // Ends the child (as a crash would: no clean-up), letting go of all it held.
    void leave() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    char answer_ = 0;
};

// A step for OtherUser: makes a new file with exactly this mode and holds an flock on it; 'y'
// when both worked.
inline char makeAndHold(const char* path, mode_t mode) {
    ::umask(0);
    const int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL, mode);
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
}

}  // namespace table_test
