// The program's entry: creates the global state, registers its finaliser, installs Qt's Chinese
// texts, the real prompter, pause, sounds and rule-engine services, builds the main window (whose
// start-up may end the program at once) and runs the message loop. The program always ends with
// code 0.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/pause.h"
#include "platform/qt/qt_prompter.h"
#include "platform/qt/qt_translation.h"
#include "players/account_wiring.h"
#include "players/looks_wiring.h"
#include "players/notice_popup.h"
#include "players/prompts.h"
#include "players/settings_wiring.h"
#include "rules/game_services.h"
#include "state/global_state.h"
#include "state/program_end.h"
#include "table/main_window.h"
#include "table/repaint_pause.h"
#include "table/single_instance.h"
#include "table/startup.h"
#include "table/table_services.h"

namespace {

// Benchmark hook for bench/startup_time.sh, never set for players. With LANVORN_EXIT_WHEN_IDLE=1
// in the environment the process ends at once (no clean-up, which is not part of starting) as
// soon as the table has been painted, has been activated and has run what its first activation
// queued; with =painted, right after the table's first paint has reached the screen. Without
// the variable nothing of this is installed.
class ExitWhenIdle : public QObject {
  public:
    ExitWhenIdle(QWidget& window, bool onFirstPaint) : onFirstPaint_(onFirstPaint) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted_ = painted_ || event->type() == QEvent::Paint;
        activated_ = activated_ || event->type() == QEvent::WindowActivate;
        if (armed_) return false;
        if (onFirstPaint_ && painted_) {
            armed_ = true;
            // At once: whatever else the first paint queued (the music) must not run first.
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        } else if (painted_ && activated_) {
            armed_ = true;
            // Two turns of the loop: the first-activation handler is queued behind this one.
            QTimer::singleShot(0, this, [] { QTimer::singleShot(0, qApp, [] { std::_Exit(0); }); });
        }
        return false;
    }

  private:
    bool onFirstPaint_;
    bool painted_ = false;
    bool activated_ = false;
    bool armed_ = false;
};

// With the same hook every message box is written to stderr ("message box: caption: text") and
// answered with its default button, as a player would, so a scripted start never waits on one
// (the start-up case tests read the lines).
class AnswerMessageBoxes : public QObject {
  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(object);
        if (box == nullptr || event->type() != QEvent::Show) return false;
        std::fprintf(stderr, "message box: %s: %s\n", qUtf8Printable(box->windowTitle()),
                     qUtf8Printable(box->text()));
        QTimer::singleShot(0, box, [box] {
            QAbstractButton* answer = box->defaultButton();
            if (answer == nullptr && !box->buttons().isEmpty()) answer = box->buttons().front();
            if (answer != nullptr) answer->click();
        });
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    lanvorn::resetGlobals();
    lanvorn::registerFinaliser(lanvorn::freeGlobals);

    QApplication app(argc, argv);
    // Qt's own dialogs and buttons (the colour dialog, standard buttons) speak Chinese too.
    platform::installQtTranslation();
    const QByteArray benchHookMode = qgetenv("LANVORN_EXIT_WHEN_IDLE");
    const bool benchHookOn = benchHookMode == "1" || benchHookMode == "painted";
    AnswerMessageBoxes answerBoxes;
    if (benchHookOn) app.installEventFilter(&answerBoxes);
    platform::setPrompter(std::make_unique<platform::QtPrompter>());
    platform::setPauseHandler(table::pauseWithRepaint);
    table::TableServices services;
    rules::setServices(&services);

    // The prompts and the shuffle notice come from the players' part.
    table::setExitPromptOpener(players::openExitPrompt);
    table::setNewGamePromptOpener(players::openNewGamePrompt);
    table::setReloginPromptOpener(players::openReloginPrompt);
    table::setNoticePopupOpener(players::openNoticePopup);
    table::setNoticePopupLocator(players::noticePopup);

    players::installLooksOpeners();
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    table::installStartupHandlers(
        {programFolder, table::SingleInstanceLock::defaultLockPath(table::kGameTitle)});
    // Without its record pass phrase the game cannot keep points: this ends the program.
    if (!players::installAccountHooks(programFolder)) return 0;
    players::installSettingsOpeners();
    table::applyGameLook();
    {
        table::MainWindow window;
        std::unique_ptr<ExitWhenIdle> benchHook;
        if (benchHookOn) benchHook = std::make_unique<ExitWhenIdle>(window, benchHookMode == "painted");
        window.show();
        // The start-up window takes the focus, as it would from the desktop's launcher.
        window.activateWindow();
        app.exec();
    }
    rules::setServices(nullptr);
    return 0;
}
