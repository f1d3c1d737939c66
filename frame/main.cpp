// The program's entry.
#include <QApplication>
#include <QLabel>

#include "frame/global_state.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    lanvorn::resetGlobals();
    QLabel label(QStringLiteral("Lanvorn V6.4: the table is not built yet."));
    label.setWindowTitle(QStringLiteral("Lanvorn V6.4"));
    label.resize(420, 80);
    label.show();
    return app.exec();
}
