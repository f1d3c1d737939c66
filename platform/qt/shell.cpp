// Documents and mail links through the desktop's launcher, and the recording stand-in.
#include "platform/qt/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

#include "platform/files.h"

namespace platform {

namespace {
std::unique_ptr<Shell>& installed() {
    static std::unique_ptr<Shell> s;
    return s;
}

// QDesktopServices only starts a launcher and says true, whether or not anything opens the URL;
// xdg-open's own exit status tells.
bool openUrl(const QUrl& url, LaunchFailed failedLater) {
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) return QDesktopServices::openUrl(url);
    return startLauncher(launcher, url, std::move(failedLater));
}
}  // namespace

Shell& shell() {
    auto& s = installed();
    if (!s) s = std::make_unique<DesktopShell>();
    return *s;
}

std::unique_ptr<Shell> setShell(std::unique_ptr<Shell> s) { return std::exchange(installed(), std::move(s)); }

QUrl documentUrl(const std::string& path) {
    return QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
}

QUrl mailUrl(const std::string& address) {
    const QString trimmed = QString::fromStdString(address).trimmed();
    if (trimmed.isEmpty()) return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded mode: the text is taken as it is and encoded where needed ('?' becomes %3F).
    url.setPath(trimmed, QUrl::DecodedMode);
    return url;
}

bool DesktopShell::openDocument(const std::string& path, LaunchFailed failedLater) {
    if (!fileExists(path)) return false;
    return openUrl(documentUrl(path), std::move(failedLater));
}

bool DesktopShell::openMail(const std::string& address, LaunchFailed failedLater) {
    const QUrl url = mailUrl(address);
    return url.isValid() && openUrl(url, std::move(failedLater));
}

bool RecordingShell::openDocument(const std::string& path, LaunchFailed /*failedLater*/) {
    if (refusing_ || !fileExists(path)) return false;
    opened_.push_back(documentUrl(path));
    return true;
}

bool RecordingShell::openMail(const std::string& address, LaunchFailed /*failedLater*/) {
    const QUrl url = mailUrl(address);
    if (refusing_ || !url.isValid()) return false;
    opened_.push_back(url);
    return true;
}

ShellGuard::ShellGuard() {
    auto owned = std::make_unique<RecordingShell>();
    shell_ = owned.get();
    previous_ = setShell(std::move(owned));
}

ShellGuard::~ShellGuard() { setShell(std::move(previous_)); }

}  // namespace platform
