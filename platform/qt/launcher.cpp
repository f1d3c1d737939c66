// The launcher runs as our own child, so its exit status can be read; a pidfd (or, on kernels
// without one, a short poll) tells the event loop when it has ended, and the table never waits.
#include "platform/qt/launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <set>
#include <utility>

extern char** environ;

namespace platform {

namespace {

int running = 0;

// The URLs whose launcher has not ended yet, or whose failure is still being told. A second
// request for one of them starts nothing: the launcher at work answers for both, and its failure
// is told once.
std::set<QByteArray>& busyTargets() {
    static std::set<QByteArray> targets;
    return targets;
}

// Watches one launcher until it ends, collects it and reports a failure. It lives as a child of
// the application: when the application goes first, the launcher is left to run on its own.
class LauncherWatch final : public QObject {
  public:
    LauncherWatch(pid_t pid, QByteArray target, LaunchFailed failedLater, QObject* parent)
        : QObject(parent), pid_(pid), target_(std::move(target)), failedLater_(std::move(failedLater)) {
        ++running;
        busyTargets().insert(target_);
#ifdef SYS_pidfd_open
        pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));  // close-on-exec by itself
#endif
        if (pidfd_ >= 0) {
            // Readable once the launcher has ended.
            notifier_ = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
            connect(notifier_, &QSocketNotifier::activated, this, &LauncherWatch::check);
        } else {
            timer_ = new QTimer(this);
            connect(timer_, &QTimer::timeout, this, &LauncherWatch::check);
            timer_->start(100);
        }
    }

    ~LauncherWatch() override {
        stopWatching();
        busyTargets().erase(target_);
    }

  private:
    void check() {
        if (done_) return;
        int status = 0;
        const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR)) return;  // still running; look again
        // ECHILD: something else collected it, and nothing is known of how it ended.
        const bool failed = ended == pid_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        LaunchFailed report = std::move(failedLater_);
        const QByteArray target = target_;  // this watch may be gone once the report returns
        stopWatching();
        deleteLater();
        // Last: the report may show a box and run its own event loop; the target stays busy
        // until the box is gone, so a request made meanwhile cannot stack a second one.
        if (failed && report) report();
        busyTargets().erase(target);
    }

    void stopWatching() {
        if (done_) return;
        done_ = true;
        --running;
        delete notifier_;  // before its descriptor closes
        notifier_ = nullptr;
        delete timer_;
        timer_ = nullptr;
        if (pidfd_ >= 0) ::close(pidfd_);
        pidfd_ = -1;
    }

    pid_t pid_;
    QByteArray target_;
    LaunchFailed failedLater_;
    int pidfd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* timer_ = nullptr;
    bool done_ = false;
};

// The actions and attributes of one spawn, released on every path.
struct SpawnSetup {
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

bool startLauncher(const QString& program, const QUrl& url, LaunchFailed failedLater) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || program.isEmpty() || !url.isValid()) return false;
    QByteArray path = QFile::encodeName(program);
    QByteArray argument = url.toEncoded();                // plain ASCII; one argument, whatever it holds
    if (busyTargets().count(argument) != 0) return true;  // in hand already

    SpawnSetup setup;
    // A text-mode viewer must not take the terminal's input from the game; the viewer gets none
    // of the game's files, locks or sockets.
    if (posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0)
        return false;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    if (posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1) != 0) return false;
#endif
    // Signals as a fresh program expects them, whatever the game ignores or blocks.
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    char* argv[] = {path.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.constData(), &setup.actions, &setup.attributes, argv, environ) != 0)
        return false;
    new LauncherWatch(pid, argument, std::move(failedLater), app);
    return true;
}

int launchersRunning() { return running; }

}  // namespace platform
