// The table started on a temporary program folder (see table/startup_fixture.h) with music off,
// a player's profile path, and helpers for the settings dialogs' tests.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTimer>

#include "client_size.h"
#include "players/looks_wiring.h"
#include "table/startup_fixture.h"

namespace looks_test {

class LooksTest : public startup_test::StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        write("backmusic", "play", "0");
        start();
        audio->clear();
        globals().userIniPath = folder + "/user/甲.ini";
    }
    static lanvorn::GlobalState& globals() { return lanvorn::globals(); }
    std::string profile(const char* section, const char* key) const {
        return platform::readIni(lanvorn::globals().userIniPath, section, key);
    }
    // The bytes of a file ("" when missing).
    static QByteArray bytesOf(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Runs `then` on the modal dialog that the next call opens, once it is up, and closes it.
template <class Dialog, class Then>
void whenModalOpens(Then then) {
    QTimer::singleShot(0, [then] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        then(dialog);
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
}

}  // namespace looks_test
