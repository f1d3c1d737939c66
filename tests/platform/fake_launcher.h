// A stand-in for the desktop's launcher: an xdg-open script put first on PATH that notes its
// arguments and its process id, waits until the test lets it go, and then ends as the test said
// ("exit 0", "exit 3", "kill -KILL $$"). Tests see through it that a call came back while the
// launcher still ran, and what the game made of its end.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/qt/launcher.h"
#include "platform/qt/shell.h"

namespace fake_launcher {

class FakeLauncher {
  public:
    // `end` is the shell line the launcher ends with; `interpreter` the script's first line.
    explicit FakeLauncher(const std::string& end, const std::string& interpreter = "#!/bin/sh")
        : folder_(dir_.path().toStdString()), oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string script = interpreter + "\n" + "printf '%s\\n' \"$@\" > '" + folder_ + "/args'\n" +
                                   "ls -l /proc/$$/fd/ > '" + folder_ + "/fds'\n" + "echo $$ > '" + folder_ +
                                   "/pid.new' && mv '" + folder_ + "/pid.new' '" + folder_ + "/pid'\n" +
                                   "while [ ! -e '" + folder_ + "/go' ]; do sleep 0.01; done\n" + ": > '" +
                                   folder_ + "/let-go'\n" + end + "\n";
        const std::string path = folder_ + "/xdg-open";
        platform::writeFileAtomically(path, script);
        ::chmod(path.c_str(), 0755);
        ::setenv("PATH", (folder_ + ":" + oldPath_).c_str(), 1);
    }
    ~FakeLauncher() {
        release();
        ::setenv("PATH", oldPath_.c_str(), 1);
    }
    FakeLauncher(const FakeLauncher&) = delete;
    FakeLauncher& operator=(const FakeLauncher&) = delete;

    // Processes events until the launcher has started and noted its id (at most ten seconds).
    bool waitStarted() {
        return spinUntil([this] { return platform::fileExists(folder_ + "/pid"); });
    }
    // Lets the launcher end.
    void release() { platform::writeFileAtomically(folder_ + "/go", ""); }
    // Processes events until the launcher has been let go and come to its last line.
    bool waitLetGo() {
        return spinUntil([this] { return platform::fileExists(folder_ + "/let-go"); });
    }
    // Processes events until no started launcher is left and this one has been collected, so no
    // zombie of it stays (at most ten seconds).
    bool waitCollected() {
        return spinUntil([this] { return platform::launchersRunning() == 0 && gone(); });
    }

    // The launcher's arguments, one a line.
    std::string arguments() const { return read("/args"); }
    // What the launcher's descriptors pointed at (ls -l of its /proc/<pid>/fd).
    std::string descriptors() const { return read("/fds"); }
    pid_t pid() const { return static_cast<pid_t>(std::atol(read("/pid").c_str())); }

  private:
    template <class Done>
    static bool spinUntil(Done done) {
        QDeadlineTimer deadline(10000);
        while (!done()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        return true;
    }
    // A collected process is gone; a zombie still answers signal 0.
    bool gone() const {
        const pid_t p = pid();
        return p > 0 && ::kill(p, 0) != 0 && errno == ESRCH;
    }
    std::string read(const char* name) const {
        std::ifstream in(folder_ + name);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    QTemporaryDir dir_;
    std::string folder_;
    std::string oldPath_;
};

// The desktop's shell in place of a test's recording one, for the guard's lifetime.
class DesktopShellInstalled {
  public:
    DesktopShellInstalled() : previous_(platform::setShell(std::make_unique<platform::DesktopShell>())) {}
    ~DesktopShellInstalled() { platform::setShell(std::move(previous_)); }
    DesktopShellInstalled(const DesktopShellInstalled&) = delete;
    DesktopShellInstalled& operator=(const DesktopShellInstalled&) = delete;

  private:
    std::unique_ptr<platform::Shell> previous_;
};

}  // namespace fake_launcher
