// A temporary program folder (image/, user/) with the account globals pointing into it, the
// game's default rule options, and scripted prompts that fail the test on anything unexpected.
#pragma once

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <string>

#include "platform/files.h"
#include "platform/test_seams.h"
#include "state/global_state.h"

namespace settings_test {

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString();
        QDir().mkpath(dir.path() + "/image");
        QDir().mkpath(dir.path() + "/user");
        lanvorn::resetGlobals();
        auto& g = lanvorn::globals();
        g.gameIniPath = folder + "/game.ini";
        g.imageDir = folder + "/image";
        g.userIniPath = folder + "/user/甲.ini";
        g.backgroundScheme = 1;
        // The rules of a first login: the bank called every game, base points 10.
        g.ruleBankRotates = 0;
        g.ruleCallBankEachGame = 1;
        g.ruleWinnerKeepsBank = 1;
        g.ruleGiveUpWithoutMainCard = 1;
        g.ruleGiveUpFewCards = 1;
        g.ruleMainCardFan = 1;
        g.ruleBankerFan = 1;
        g.ruleFanCapThree = 0;
        g.ruleNoFanCap = 1;
        g.ruleBasePoints = 10;
        prompts->setFailureHandler([](const std::string& why) { ADD_FAILURE() << why; });
    }
    void TearDown() override {
        EXPECT_TRUE(prompts->satisfied()) << "prompts left: " << prompts->pending();
        lanvorn::resetGlobals();
    }

    std::string bytesOf(const std::string& path) { return platform::readWholeFile(path).value_or("<none>"); }

    template <class W = QWidget>
    static W* unit(QWidget& dialog, const char* name) {
        W* w = dialog.findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(QWidget& dialog, const char* name) { unit<QAbstractButton>(dialog, name)->click(); }

    QTemporaryDir dir;
    std::string folder;
    platform::PrompterGuard prompts;
};

// The folder turns read-only for this thread, even for root: the thread's effective
// capabilities are dropped while the guard lives.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
        ::chmod(path_.c_str(), 0555);
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        ::syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective = 0;
        lowered[1].effective = 0;
        ::syscall(SYS_capset, &header_, lowered);
    }
    ~ReadOnlyFolder() {
        ::syscall(SYS_capset, &header_, saved_);
        ::chmod(path_.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  private:
    std::string path_;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

}  // namespace settings_test
