// A temporary program folder with small card groups, and a fixture that starts the main window
// on it with scripted prompts, recording audio and shell, and an end handler that only records.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QStyle>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/image_group.h"
#include "platform/ini_file.h"
#include "platform/qt/audio.h"
#include "platform/qt/shell.h"
#include "platform/test_seams.h"
#include "state/global_state.h"
#include "state/program_end.h"
#include "table/background_music.h"
#include "table/card_control.h"
#include "table/main_window.h"
#include "table/startup.h"

namespace startup_test {

// A small PNG of one colour, so each picture of a group can be told apart.
inline std::string pngOfColour(QColor colour, QSize size = {10, 16}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Picture i of a group (0-based) has the colour (i, 10, 200) upright and (i, 20, 100) sideways.
inline std::vector<std::string> cardGroup(int count, bool sideways) {
    std::vector<std::string> pictures;
    for (int i = 0; i < count; ++i) {
        pictures.push_back(pngOfColour(QColor(i, sideways ? 20 : 10, sideways ? 100 : 200),
                                       sideways ? QSize(16, 10) : QSize(10, 16)));
    }
    return pictures;
}

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString();
        lanvorn::resetGlobals();
        for (const char* sub : {"/image", "/wav", "/music", "/back", "/user"})
            QDir().mkpath(dir.path() + sub);
        writeGroup("spai.img", cardGroup(26, false));
        writeGroup("hpai.img", cardGroup(26, true));
        previousEnd = lanvorn::setEndHandler([this](int code) { endCodes.push_back(code); });
        style = QApplication::style()->name();
        places = {folder, folder + "/instance.lock"};
        table::installStartupHandlers(places);
    }

    void TearDown() override {
        window.reset();
        table::MainWindow::events() = {};
        table::backgroundMusic().stop();
        lanvorn::setEndHandler(std::move(previousEnd));
        table::releaseSingleInstanceLock();
        table::setExitPromptOpener({});
        table::setNoticePopupLocator({});
        qApp->setStyleSheet({});
        QApplication::setStyle(style);
    }

    void writeGroup(const std::string& name, const std::vector<std::string>& pictures) {
        ASSERT_TRUE(platform::ImageGroup::save(folder + "/image/" + name, pictures));
    }
    void touch(const std::string& relative, const std::string& content = "MThd") {
        std::ofstream(folder + "/" + relative) << content;
    }
    std::string ini() const { return folder + "/game.ini"; }
    std::string read(const char* section, const char* key) const {
        return platform::readIni(ini(), section, key);
    }
    void write(const char* section, const char* key, const std::string& value) {
        ASSERT_TRUE(platform::writeIni(ini(), section, key, value));
    }

    // Builds the main window; its created event runs the start-up.
    table::MainWindow& start() {
        window = std::make_unique<table::MainWindow>();
        return *window;
    }

    // A started table without music, every delay 0, card back 23 and the seats' names: the table
    // the dealing and playing tests lay their cards on.
    void startQuietTable() {
        write("backmusic", "play", "0");  // no music from the start-up
        start();
        auto& g = lanvorn::globals();
        g.dealInterval = 0;
        g.cardMoveDelay = 0;
        g.thinkDelay = 0;
        g.beatenViewTime = 0;
        g.cardBackId = 23;
        g.eastName = "东家甲";
        g.northName = "北家乙";
        g.westName = "西家丙";
    }

    // Runs the deferred deletes of destroyed card controls.
    static void drainDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The card controls alive on the table (copies of the template), hidden ones included.
    int liveCards() const {
        int n = 0;
        for (table::CardControl* card : window->findChildren<table::CardControl*>())
            if (card != window->cardTemplate()) ++n;
        return n;
    }

    QTemporaryDir dir;
    std::string folder;
    table::StartupPlaces places;
    platform::PrompterGuard prompts;
    platform::AudioGuard audio;
    platform::ShellGuard shell;
    lanvorn::EndHandler previousEnd;
    std::vector<int> endCodes;
    QString style;
    std::unique_ptr<table::MainWindow> window;
};

}  // namespace startup_test
