// The program's entry: creates the global state, registers its finaliser, installs the real
// prompter, pause, sounds and rule-engine services, builds the main window (whose start-up may
// end the program at once) and runs the message loop. The program always ends with code 0.
#include <QApplication>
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
        window.show();
        // The start-up window takes the focus, as it would from the desktop's launcher.
        window.activateWindow();
        app.exec();
    }
    rules::setServices(nullptr);
    return 0;
}
