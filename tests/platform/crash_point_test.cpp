// Writes cut short at random moments: a child process rewrites game.ini through the INI layer in
// a loop, alternating two values of one key, and is killed with SIGKILL. After every kill the
// file is exactly one of the two versions, and the next write leaves no temporary file behind.
// LANVORN_CRASH_KILLS sets the number of kills (default 300); the seed is printed on failure.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/ini_file.h"

namespace {

namespace fs = std::filesystem;

int killCount() {
    const char* set = std::getenv("LANVORN_CRASH_KILLS");
    return set ? std::atoi(set) : 300;
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(CrashPoint, GameIniIsAlwaysWholeAndNoTemporaryFileOutlivesTheNextWrite) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string path = folder + "/game.ini";
    // A file of a real game.ini's size: fifty music entries and the other sections.
    for (int i = 1; i <= 50; ++i)
        ASSERT_TRUE(platform::writeIni(path, "musicid", "music" + std::to_string(i),
                                       folder + "/music/曲目" + std::to_string(i) + ".mid"));
    ASSERT_TRUE(platform::writeIni(path, "backimage", "backimagefangan", "1"));
    ASSERT_TRUE(platform::writeIni(path, "backmusic", "play", "0"));
    const std::string versionOff = platform::readWholeFile(path).value();
    ASSERT_TRUE(platform::writeIni(path, "backmusic", "play", "1"));
    const std::string versionOn = platform::readWholeFile(path).value();

    const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int leftTemporaries = 0;
    const int kills = killCount();
    for (int k = 0; k < kills; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned n = 0;; ++n) platform::writeIni(path, "backmusic", "play", n % 2 ? "1" : "0");
        }
        // Anywhere in the child's first writes: each takes about a millisecond.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 4000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        const auto now = platform::readWholeFile(path);
        ASSERT_TRUE(now == versionOff || now == versionOn) << "torn after kill " << k;
        if (filesIn(folder).size() > 1) ++leftTemporaries;
        ASSERT_TRUE(platform::writeIni(path, "backmusic", "play", "0"));
        ASSERT_EQ(filesIn(folder), std::vector<std::string>{"game.ini"}) << "after kill " << k;
    }
    // Only informative: how many kills landed inside a write.
    std::printf("%d kills, %d of them inside a write\n", kills, leftTemporaries);
}

}  // namespace
