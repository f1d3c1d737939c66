// The desktop's tray icon and the recording stand-in.
#include "platform/qt/tray.h"

#include <QCoreApplication>
#include <utility>

namespace platform {

namespace {
std::unique_ptr<Tray>& installed() {
    static std::unique_ptr<Tray> t;
    return t;
}

// Maps Qt's activation reasons to the game's codes; any other reason (such as MiddleClick or
// Unknown) gives 0, which show's handler drops.
int codeOf(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            return kTrayLeftClick;
        case QSystemTrayIcon::DoubleClick:
            return kTrayDoubleClick;
        case QSystemTrayIcon::Context:
            return kTrayRightClick;
        default:
            return 0;
    }
}
}  // namespace

Tray& tray() {
    auto& t = installed();
    // Created on first use, so the desktop tray exists only once something asks for the tray.
    if (!t) t = std::make_unique<DesktopTray>();
    return *t;
}

std::unique_ptr<Tray> setTray(std::unique_ptr<Tray> t) { return std::exchange(installed(), std::move(t)); }

DesktopTray::DesktopTray() = default;
// The icon's parent is the application; if the application deleted it first, the QPointer is null
// and deleting null does nothing.
DesktopTray::~DesktopTray() { delete icon_.data(); }

bool DesktopTray::available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

void DesktopTray::show(const QIcon& icon, const QString& tip) {
    // The icon and its connection are made once; later calls only change image and tip, so the
    // handler is never connected twice.
    if (!icon_) {
        icon_ = new QSystemTrayIcon(QCoreApplication::instance());
        QObject::connect(icon_.data(), &QSystemTrayIcon::activated, icon_.data(),
                         [this](QSystemTrayIcon::ActivationReason r) {
                             if (const int code = codeOf(r); code != 0) activated(code);
                         });
    }
    icon_->setIcon(icon);
    icon_->setToolTip(tip);
    icon_->show();
}

void DesktopTray::hide() {
    if (icon_) icon_->hide();
}

bool DesktopTray::shown() const { return icon_ && icon_->isVisible(); }

void RecordingTray::show(const QIcon& icon, const QString& tip) {
    icon_ = icon;
    tip_ = tip;
    shown_ = true;
    ++timesShown_;
}

void RecordingTray::click(int code) {
    // A click on a hidden icon is dropped, as a hidden desktop icon cannot be clicked.
    if (shown_) activated(code);
}

TrayGuard::TrayGuard() {
    auto owned = std::make_unique<RecordingTray>();
    tray_ = owned.get();
    previous_ = setTray(std::move(owned));
}

TrayGuard::~TrayGuard() { setTray(std::move(previous_)); }

}  // namespace platform
