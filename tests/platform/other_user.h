// Another OS user beside the test (which runs as root): a child process that takes that user's
// ids, does one step as that user, answers with one letter and then stays, keeping what it holds
// (an open file, a lock), until the test lets it go. A step that hangs is answered for after a
// time limit, so a test that catches a hang fails instead of hanging itself.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace platform_test {

inline constexpr uid_t kNobody = 65534;  // another user of the machine
inline constexpr uid_t kThirdUser = 65533;
inline constexpr gid_t kSharedGroup = 65530;  // a group that kNobody and kThirdUser can be given

// The answer of a step that did not answer within the time limit.
inline constexpr char kHung = 'T';

// Whether the test may take other users' ids (it runs as root).
inline bool canActAsOtherUsers() { return ::geteuid() == 0; }

class OtherUser {
  public:
    // The step runs in the child after fork, so it keeps to plain system calls on values made
    // before where it can. uid 0 stays root, in a process of its own. The user's group is its
    // uid; with a shared group, the user is a member of that group too.
    OtherUser(uid_t uid, const std::function<char()>& step, std::optional<gid_t> sharedGroup = {},
              int timeLimitMs = 20000) {
        int answer[2];
        if (::pipe(answer) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(answer[0]);
            char letter = '!';  // could not become the user
            const gid_t groups[1] = {sharedGroup.value_or(0)};
            if (::setgroups(sharedGroup ? 1 : 0, groups) == 0 && ::setresgid(uid, uid, uid) == 0 &&
                ::setresuid(uid, uid, uid) == 0)
                letter = step();
            (void)!::write(answer[1], &letter, 1);
            for (;;) ::pause();
        }
        ::close(answer[1]);
        pollfd ready{answer[0], POLLIN, 0};
        if (pid_ > 0 && (::poll(&ready, 1, timeLimitMs) != 1 || ::read(answer[0], &answer_, 1) != 1))
            answer_ = kHung;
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

}  // namespace platform_test
