// The program's entry: creates the global state, registers its finaliser, installs the real
// prompter, pause, sounds and rule-engine services, builds the main window (whose start-up may
// end the program at once) and runs the message loop. The program always ends with code 0.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <memory>

#include "frame/global_state.h"
#include "frame/program_end.h"
#include "platform/pause.h"
#include "platform/qt/qt_prompter.h"
#include "rules/game_services.h"
#include "table/main_window.h"
#include "table/repaint_pause.h"
#include "table/single_instance.h"
#include "table/startup.h"
#include "table/table_services.h"

namespace {

// Benchmark hook for bench/startup_time.sh, never set for players: with LANVORN_EXIT_WHEN_IDLE=1
// in the environment the program ends as soon as the table has been painted, has been
// activated and has run what its first activation queued. Without the variable nothing of this
// is installed.
class ExitWhenIdle : public QObject {
  public:
    explicit ExitWhenIdle(QWidget& window) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted_ = painted_ || event->type() == QEvent::Paint;
        activated_ = activated_ || event->type() == QEvent::WindowActivate;
        if (painted_ && activated_ && !armed_) {
            armed_ = true;
            // Two turns of the loop: the first-activation handler is queued behind this one.
            QTimer::singleShot(0, this, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
        }
        return false;
    }

  private:
    bool painted_ = false;
    bool activated_ = false;
    bool armed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    lanvorn::resetGlobals();
    lanvorn::registerFinaliser(lanvorn::freeGlobals);

    QApplication app(argc, argv);
    platform::setPrompter(std::make_unique<platform::QtPrompter>());
    platform::setPauseHandler(table::pauseWithRepaint);
    table::TableServices services;
    rules::setServices(&services);

    table::installStartupHandlers({QCoreApplication::applicationDirPath().toStdString(),
                                   table::SingleInstanceLock::defaultLockPath(table::kGameTitle)});
    table::applyGameLook();
    {
        table::MainWindow window;
        std::unique_ptr<ExitWhenIdle> benchHook;
        if (qEnvironmentVariableIntValue("LANVORN_EXIT_WHEN_IDLE") == 1) {
            benchHook = std::make_unique<ExitWhenIdle>(window);
        }
        window.show();
        // The start-up window takes the focus, as it would from the desktop's launcher.
        window.activateWindow();
        app.exec();
    }
    rules::setServices(nullptr);
    return 0;
}
