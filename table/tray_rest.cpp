// Resting behind the tray icon and coming back, leaving the game from the menus, and the help.
// Without a system tray the table rests minimised instead, and coming back from the minimised
// window counts as 接着玩, so the table is never lost.
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QPixmap>
#include <QPointer>

#include "platform/prompter.h"
#include "platform/qt/audio.h"
#include "platform/qt/shell.h"
#include "platform/qt/tray.h"
#include "rules/game_services.h"
#include "state/global_state.h"
#include "state/program_end.h"
#include "table/builtin_pictures.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/presentation.h"
#include "table/prompt_hooks.h"

namespace table {

using lanvorn::globals;

namespace {

constexpr const char* kHelpFile = "ZEzaza.html";

// Without a tray: the table comes back from its minimised window as from the tray.
class RestingWatch : public QObject {
  public:
    explicit RestingWatch(MainWindow& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && !window_.isMinimized() && globals().inTray == 1) {
            // After the state change has been handled.
            QMetaObject::invokeMethod(
                this, [] { resumeFromTray(); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    MainWindow& window_;
};

void watchForRestore(MainWindow& window) {
    // One watch per table window; it goes with the window.
    static QPointer<RestingWatch> watch;
    if (watch.isNull() || watch->parent() != &window) watch = new RestingWatch(window);
}

std::string programFolder() {
    const std::string& ini = globals().gameIniPath;
    const auto slash = ini.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : ini.substr(0, slash);
}

}  // namespace

void restInTray() {
    auto& g = globals();
    MainWindow* window = MainWindow::instance();
    if (g.inTray != 0 || window == nullptr) return;
    platform::audio().stopEffects();
    setBackgroundMusic(0);
    // From the first rest on, the table can be dragged by any free point of its client area.
    window->setMovableByClientArea(true);
    platform::Tray& tray = platform::tray();
    if (tray.available()) {
        window->hide();
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
        tray.setActivationHandler(handleTrayIcon);
        tray.show(QIcon(QPixmap(QString::fromLatin1(builtin::trayIcon))), window->windowTitle());
    } else {
        watchForRestore(*window);
        window->showMinimized();
    }
    g.inTray = 1;
}

void resumeFromTray() {
    auto& g = globals();
    MainWindow* window = MainWindow::instance();
    if (g.inTray != 1 || window == nullptr) return;
    // inTray first: the restore below must not bring the table back a second time.
    g.inTray = 0;
    window->show();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    if (g.backgroundMusicOn == 1) setBackgroundMusic(1);
    platform::tray().hide();
}

void handleTrayIcon(int code) {
    if (code == platform::kTrayLeftClick) {
        resumeFromTray();
    } else if (code == platform::kTrayRightClick) {
        if (MainWindow* window = MainWindow::instance()) window->trayMenu()->popup(QCursor::pos());
    }
}

void exitFromMenu() {
    auto& g = globals();
    MainWindow* window = MainWindow::instance();
    if (window == nullptr) return;
    playSoundEffect(rules::sound::programEnd);
    openExitPrompt(*window);
    if (g.exitConfirmed == 0) return;
    if (g.backgroundMusicOn == 1) setBackgroundMusic(0);
    // At once: the table's may-close question is not asked again.
    lanvorn::endProgram(0);
}

void exitFromTray() {
    exitFromMenu();
    if (globals().exitConfirmed == 0) resumeFromTray();
}

void openHelpFile() {
    // A missing page, or no program on this desktop to show it: found at once, or told later by
    // the desktop's launcher while the table goes on.
    const auto noHelp = [] {
        platform::tell(
            std::string("无法打开帮助文件 ") + kHelpFile + "，请用浏览器打开程序文件夹中的这个文件。",
            "帮助：");
    };
    if (!platform::shell().openDocument(programFolder() + "/" + kHelpFile, noHelp)) noHelp();
}

}  // namespace table
