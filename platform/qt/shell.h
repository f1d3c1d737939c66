// Hands documents and mail links to the desktop: the help file opens in the viewer the desktop
// associates with it, and the feedback link opens the mail program. A path travels as a file URL,
// never through a command line. Tests install a recording shell.
//
// The desktop may say only later that nothing could open a URL (its launcher ends with a failure
// after the call returned), so each call takes what to do then as well.
#pragma once

#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/launcher.h"

namespace platform {

class Shell {
  public:
    virtual ~Shell() = default;
    // Opens a file with the desktop's viewer; false when the file is missing or nothing could be
    // started. When what started fails later, failedLater runs (on the GUI thread).
    virtual bool openDocument(const std::string& path, LaunchFailed failedLater = {}) = 0;
    // Opens a new mail to the address in the mail program; false for an empty address or when
    // nothing could be started; failedLater as above.
    virtual bool openMail(const std::string& address, LaunchFailed failedLater = {}) = 0;
};

// The shell in use: the desktop's unless a test installed another.
Shell& shell();
std::unique_ptr<Shell> setShell(std::unique_ptr<Shell> s);

// The URL a local file is opened by (an absolute file URL; any character of the name is safe).
QUrl documentUrl(const std::string& path);
// The mailto URL for an address: the address is the URL's path only, so characters such as '?'
// or '&' in it cannot add a subject, a body or an attachment. Invalid (empty) for an empty address.
QUrl mailUrl(const std::string& address);

// The desktop's launcher, xdg-open, found on PATH and started as our own child so that its
// failure can be told; QDesktopServices where there is no xdg-open.
class DesktopShell final : public Shell {
  public:
    bool openDocument(const std::string& path, LaunchFailed failedLater = {}) override;
    bool openMail(const std::string& address, LaunchFailed failedLater = {}) override;
};

// Records the URLs it was asked to open; opens nothing.
class RecordingShell final : public Shell {
  public:
    bool openDocument(const std::string& path, LaunchFailed failedLater = {}) override;
    bool openMail(const std::string& address, LaunchFailed failedLater = {}) override;
    const std::vector<QUrl>& opened() const { return opened_; }
    // Answers as a desktop without a viewer or a mail program does: nothing opens.
    void refuse(bool on) { refusing_ = on; }

  private:
    std::vector<QUrl> opened_;
    bool refusing_ = false;
};

// Installs a RecordingShell for the guard's lifetime and puts the previous shell back.
class ShellGuard {
  public:
    ShellGuard();
    ~ShellGuard();
    ShellGuard(const ShellGuard&) = delete;
    ShellGuard& operator=(const ShellGuard&) = delete;

    RecordingShell& shell() { return *shell_; }
    RecordingShell* operator->() { return shell_; }

  private:
    RecordingShell* shell_ = nullptr;
    std::unique_ptr<Shell> previous_;
};

}  // namespace platform
