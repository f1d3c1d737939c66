// A temporary program folder (image/, user/, game.ini) with the account globals pointing into
// it, a known record pass phrase, the cheapest password hashing, and scripted prompts.
#pragma once

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "client_size.h"
#include "platform/files.h"
#include "platform/test_seams.h"
#include "players/player_record.h"
#include "state/global_state.h"

namespace players_test {

inline constexpr const char* kPhrase = "k3y4test0ab";

class PlayersTest : public ::testing::Test {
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
        g.backgroundScheme = 1;
        players::setRecordPassphrase(kPhrase);
        players::setHashLimits(players::minimumHashLimits());
        prompts->setFailureHandler([](const std::string& why) { ADD_FAILURE() << why; });
    }
    void TearDown() override {
        EXPECT_TRUE(prompts->satisfied()) << "prompts left: " << prompts->pending();
        lanvorn::resetGlobals();
    }

    std::string bytesOf(const std::string& path) { return platform::readWholeFile(path).value_or("<none>"); }

    QTemporaryDir dir;
    std::string folder;
    platform::PrompterGuard prompts;
};

// This thread checks file permissions as any user would, even as root: its effective
// capabilities are dropped while the guard lives.
class WithoutPrivileges {
  public:
    WithoutPrivileges() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        ::syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective = 0;
        lowered[1].effective = 0;
        ::syscall(SYS_capset, &header_, lowered);
    }
    ~WithoutPrivileges() { ::syscall(SYS_capset, &header_, saved_); }
    WithoutPrivileges(const WithoutPrivileges&) = delete;
    WithoutPrivileges& operator=(const WithoutPrivileges&) = delete;

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

// The folder turns read-only for this thread, even for root.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
        ::chmod(path_.c_str(), 0555);
        privileges_.emplace();
    }
    ~ReadOnlyFolder() {
        privileges_.reset();
        ::chmod(path_.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  private:
    std::string path_;
    std::optional<WithoutPrivileges> privileges_;
};

}  // namespace players_test
