// The real program started on a temporary program folder with one damaged, odd or missing thing
// in it: a directory, a link to /dev/zero, a huge sparse file, an empty, cut or random file for
// each file the game reads at start-up, and odd game.ini values. The outcome is a clean start
// or the game's own message, in seconds: never a crash, a sanitizer report or a hang.
//
// The program runs offscreen with the benchmark hook LANVORN_EXIT_WHEN_IDLE, which ends it once
// the table is idle and writes every message box to stderr (answering it with its default button).
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/other_user.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

const fs::path kGameDir = LANVORN_GAME_DIR;
constexpr auto kHangLimit = std::chrono::seconds(60);  // far beyond a start, even under ASan

constexpr const char* kSpaiLost = "文件丢失或更名，程序不能正确运行！请重新安装。";
constexpr const char* kHpaiLost = "文件丢失或更名，程序不能正确运行！如想继续该游戏，请重新安装。";
constexpr const char* kUnsaved = "游戏设置无法保存";
constexpr const char* kWelcome = "欢迎进入Lanvorn游戏世界：";

struct Outcome {
    bool finished = false;
    int exitCode = -1;
    int signal = 0;
    std::string stderrText;
    double seconds = 0;
    std::vector<std::string> messages;  // "caption: text" of each message box
};

// A program folder: the build's folder with the executable linked in (so that it finds this
// folder as its own) and everything else copied; no game.ini unless a case writes one.
class ProgramFolder {
  public:
    explicit ProgramFolder(const fs::path& root) : root_(root) {
        for (const auto& entry : fs::directory_iterator(kGameDir)) {
            const auto name = entry.path().filename();
            if (name == "game.ini") continue;
            if (name == "lanvorn") {
                std::error_code ec;
                fs::create_hard_link(entry.path(), root_ / name, ec);
                if (ec) fs::copy_file(entry.path(), root_ / name);
                continue;
            }
            fs::copy(entry.path(), root_ / name, fs::copy_options::recursive);
        }
    }
    fs::path operator/(const std::string& relative) const { return root_ / relative; }
    const fs::path& root() const { return root_; }

    Outcome start() const {
        const auto began = Clock::now();
        return finish(spawn("run", true), began);
    }

    // Starts the program with its own runtime folder (a subfolder of this one); with
    // exitWhenIdle off it runs until killed. With asUser, as that OS user (its ids, and the
    // runtime folder its own). 0 when it cannot start.
    pid_t spawn(const std::string& runtime, bool exitWhenIdle, std::optional<uid_t> asUser = {}) const {
        const std::string program = (root_ / "lanvorn").string();
        const std::string errPath = (root_ / runtime / "stderr.txt").string();
        fs::create_directory(root_ / runtime);
        fs::permissions(root_ / runtime, fs::perms::owner_all, fs::perm_options::replace);
        if (asUser && ::chown((root_ / runtime).c_str(), *asUser, *asUser) != 0) return 0;
        std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy",
                                        "XDG_RUNTIME_DIR=" + (root_ / runtime).string(),
                                        "HOME=" + (root_ / runtime).string()};
        if (exitWhenIdle) env.push_back("LANVORN_EXIT_WHEN_IDLE=1");
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string var = *e;
            if (var.rfind("ASAN_OPTIONS=", 0) == 0 || var.rfind("UBSAN_OPTIONS=", 0) == 0 ||
                var.rfind("PATH=", 0) == 0)
                env.push_back(var);
        }
        std::vector<char*> envp;
        for (auto& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};
        if (asUser) return spawnAs(*asUser, argv, envp, errPath);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : 0;
    }

    // Waits for a copy started with spawn(runtime, true) to end (killing it after the hang limit).
    Outcome finish(pid_t pid, Clock::time_point began, const std::string& runtime = "run") const {
        Outcome out;
        if (pid == 0) return out;
        int status = 0;
        for (;;) {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                out.finished = true;
                break;
            }
            if (Clock::now() - began > kHangLimit) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        out.seconds = std::chrono::duration<double>(Clock::now() - began).count();
        if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
        std::ifstream err(root_ / runtime / "stderr.txt");
        out.stderrText.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        std::istringstream lines(out.stderrText);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("message box: ", 0) == 0) out.messages.push_back(line.substr(13));
        return out;
    }

  private:
    // fork and exec, taking the user's ids in between (posix_spawn cannot); the output files are
    // opened before, as the test's user.
    static pid_t spawnAs(uid_t uid, std::vector<char*>& argv, std::vector<char*>& envp,
                         const std::string& errPath) {
        const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        pid_t pid = out >= 0 && err >= 0 ? ::fork() : -1;
        if (pid == 0) {
            if (::dup2(out, 1) == 1 && ::dup2(err, 2) == 2 && ::setgroups(0, nullptr) == 0 &&
                ::setresgid(uid, uid, uid) == 0 && ::setresuid(uid, uid, uid) == 0)
                ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        if (out >= 0) ::close(out);
        if (err >= 0) ::close(err);
        return pid > 0 ? pid : 0;
    }

    fs::path root_;
};

// What is planted at a path.
using Plant = std::function<void(const fs::path&)>;

void replaceBy(const fs::path& path, const std::function<void(const fs::path&)>& make) {
    fs::remove_all(path);
    make(path);
}
const Plant directory = [](const fs::path& p) {
    replaceBy(p, [](const fs::path& q) { fs::create_directory(q); });
};
const Plant devZero = [](const fs::path& p) {
    replaceBy(p, [](const fs::path& q) { fs::create_symlink("/dev/zero", q); });
};
const Plant hugeSparse = [](const fs::path& p) {
    replaceBy(p, [](const fs::path& q) {
        std::ofstream{q};
        fs::resize_file(q, std::uintmax_t{1} << 30);
    });
};
const Plant empty = [](const fs::path& p) { replaceBy(p, [](const fs::path& q) { std::ofstream{q}; }); };
const Plant truncated = [](const fs::path& p) {
    if (fs::exists(p)) fs::resize_file(p, fs::file_size(p) / 2);
};
const Plant randomBytes = [](const fs::path& p) {
    std::mt19937 rng(17);
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    replaceBy(p, [&](const fs::path& q) { std::ofstream(q, std::ios::binary) << bytes; });
};

// A game.ini as a started game leaves it, after the given lines (a key's first value counts).
Plant gameIni(std::string odd) {
    return [odd](const fs::path& p) {
        std::ofstream(p, std::ios::binary) << odd
                                           << "\n[backimage]\nbackimagefangan=1\nbackcolor=16711680\n"
                                              "zuobucolor=12607488\n[backmusic]\nplay=0\nxiuxiplay=0\n"
                                              "[flash]\nflashfapai=0\n";
    };
}

struct Case {
    std::string what;
    std::string file;  // relative to the program folder
    Plant plant;
    std::vector<std::string> expected;  // beginnings of the message boxes, in order; empty: a clean start
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }
};

class StartupCases : public testing::TestWithParam<Case> {};

TEST_P(StartupCases, StartCleanlyOrGiveTheGamesMessage) {
    if (!fs::exists(kGameDir / "lanvorn")) GTEST_SKIP() << "the program has not been built";
    // Beside the build (same file system, so the executable can be linked, not copied).
    QTemporaryDir dir(QString::fromStdString((kGameDir.parent_path() / "startup-case-XXXXXX").string()));
    ASSERT_TRUE(dir.isValid());
    ProgramFolder folder(dir.path().toStdString());
    // A warm start (no welcome) unless the case changes game.ini.
    gameIni("")(folder / "game.ini");
    const Case& c = GetParam();
    c.plant(folder / c.file);

    const Outcome out = folder.start();
    ASSERT_TRUE(out.finished) << "hung for " << out.seconds << " s";
    EXPECT_EQ(out.signal, 0) << out.stderrText;
    EXPECT_EQ(out.exitCode, 0) << out.stderrText;
    for (const char* report : {"runtime error", "AddressSanitizer", "terminate called", "LeakSanitizer"})
        EXPECT_EQ(out.stderrText.find(report), std::string::npos) << out.stderrText;
    ASSERT_EQ(out.messages.size(), c.expected.size()) << out.stderrText;
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NE(out.messages[i].find(c.expected[i]), std::string::npos) << out.messages[i];
    std::printf("%s: %.2f s\n", c.what.c_str(), out.seconds);
}

std::vector<Case> cases() {
    std::vector<Case> all;
    const std::pair<const char*, Plant> kinds[] = {
        {"a directory", directory}, {"a link to /dev/zero", devZero}, {"a huge sparse file", hugeSparse},
        {"empty", empty},           {"cut in half", truncated},       {"random bytes", randomBytes}};
    const std::string welcome = std::string(kWelcome) + ": ";
    for (const auto& [kind, plant] : kinds) {
        // The card pictures: the game's message for a lost file, and its end.
        all.push_back({std::string("spai.img is ") + kind,
                       "image/spai.img",
                       plant,
                       {std::string("错误！: ") + kSpaiLost}});
        all.push_back({std::string("hpai.img is ") + kind,
                       "image/hpai.img",
                       plant,
                       {std::string("错误！: ") + kHpaiLost}});
        // The pointer: the default one, silently.
        all.push_back({std::string("2.cur is ") + kind, "2.cur", plant, {}});
    }
    // game.ini: written defaults where it can be read and written, else the player is told once.
    all.push_back({"game.ini is a directory", "game.ini", directory, {kUnsaved, welcome}});
    all.push_back({"game.ini links to /dev/zero", "game.ini", devZero, {kUnsaved, welcome}});
    all.push_back({"game.ini is a huge sparse file", "game.ini", hugeSparse, {kUnsaved}});
    all.push_back({"game.ini is empty", "game.ini", empty, {}});
    all.push_back({"game.ini is random bytes", "game.ini", randomBytes, {}});
    all.push_back({"game.ini holds a 10 MiB line",
                   "game.ini",
                   gameIni("x=" + std::string(10u << 20, 'x') + "\n"),
                   {kUnsaved}});
    all.push_back({"first start", "game.ini", [](const fs::path& p) { fs::remove(p); }, {welcome}});
    // Odd values in game.ini.
    all.push_back({"absurd scheme number",
                   "game.ini",
                   gameIni("[backimage]\nbackimagefangan=99999999999999999999\n"),
                   {}});
    all.push_back(
        {"absurd plain colours",
         "game.ini",
         gameIni("[backimage]\nbackimagefangan=5\nbackcolor=99999999999999999999\nzuobucolor=-1e400\n"),
         {}});
    all.push_back({"custom pictures that are no files",
                   "game.ini",
                   gameIni("[backimage]\nbackimagefangan=4\n[backdinyi]\nbackimage1=/dev/zero\nbackimage2=/\n"
                           "zttcolor=99999999999999999999\n"),
                   {}});
    all.push_back(
        {"music that is /dev/zero",
         "game.ini",
         gameIni("[backmusic]\nplay=1\n[musicid]\nmusic1=/dev/zero\nmusic2=/\nmusic3=/nonexistent.mid\n"),
         {}});
    all.push_back({"NUL bytes and odd lines",
                   "game.ini",
                   gameIni("[flash\nflashfapai=1\0x\n=1\n[musicid]\nmusic1\n"s),
                   {}});
    return all;
}

// Whether the process holds a lock on the file: its flock, or an open-file-description lock,
// which /proc/locks lists without an owner (the test's own program folder has no other holder).
// Read from /proc/locks, so that looking never takes the lock from under a starting copy.
bool holdsLock(pid_t pid, const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(st.st_ino);
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, owner, device;
        fields >> number >> kind >> mode >> access >> owner >> device;
        if (((kind == "FLOCK" && owner == std::to_string(pid)) || kind == "OFDLCK") &&
            device.size() > inode.size() &&
            device.compare(device.size() - inode.size(), inode.size(), inode) == 0)
            return true;
    }
    return false;
}

// A copy that runs until the test ends (killed and reaped then), started and waited for until it
// holds its lock on `lockFile`.
struct RunningCopy {
    pid_t pid = 0;
    ~RunningCopy() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

void startHoldingLock(const ProgramFolder& folder, RunningCopy& copy, const fs::path& lockFile) {
    copy.pid = folder.spawn("run", false);
    ASSERT_NE(copy.pid, 0);
    const auto began = Clock::now();
    while (!holdsLock(copy.pid, lockFile)) {
        ASSERT_LT(Clock::now() - began, kHangLimit) << "the first copy never took " << lockFile;
        ASSERT_EQ(::waitpid(copy.pid, nullptr, WNOHANG), 0) << "the first copy ended";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A copy started in another session (another runtime folder, so another user lock) on a program
// folder where the game runs already is told so and ends, as a second copy in the same session
// is: two copies never write one folder's records. The copy that runs goes on.
TEST(SecondCopy, AnotherSessionOnTheSameProgramFolderIsTurnedAway) {
    if (!fs::exists(kGameDir / "lanvorn")) GTEST_SKIP() << "the program has not been built";
    QTemporaryDir dir(QString::fromStdString((kGameDir.parent_path() / "second-copy-XXXXXX").string()));
    ASSERT_TRUE(dir.isValid());
    ProgramFolder folder(dir.path().toStdString());
    gameIni("")(folder / "game.ini");
    RunningCopy first;
    ASSERT_NO_FATAL_FAILURE(startHoldingLock(folder, first, folder / "run" / "Lanvorn V6.4.lock"));

    const Outcome out = folder.finish(folder.spawn("run2", true), Clock::now(), "run2");
    ASSERT_TRUE(out.finished) << "hung for " << out.seconds << " s";
    EXPECT_EQ(out.exitCode, 0) << out.stderrText;
    EXPECT_EQ(out.messages, std::vector<std::string>{"程序已运行: 谢谢，您已经运行了这个游戏！"})
        << out.stderrText;
    EXPECT_EQ(::waitpid(first.pid, nullptr, WNOHANG), 0) << "the first copy ended";
}

// A program folder that two OS users share: while the first user's copy runs, the other user's
// copy (another user, so another runtime folder and user lock) is told so and ends, and the two
// never write one game.ini. The copy that runs goes on.
TEST(SecondCopy, AnotherOsUserOnTheSameProgramFolderIsTurnedAway) {
    if (!fs::exists(kGameDir / "lanvorn")) GTEST_SKIP() << "the program has not been built";
    if (!platform_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as another user needs root";
    QTemporaryDir dir(QString::fromStdString((kGameDir.parent_path() / "other-user-XXXXXX").string()));
    ASSERT_TRUE(dir.isValid());
    ProgramFolder folder(dir.path().toStdString());
    fs::permissions(folder.root(), fs::perms::all, fs::perm_options::replace);
    gameIni("")(folder / "game.ini");
    const std::string program = (folder / "lanvorn").string();
    if (platform_test::OtherUser(platform_test::kNobody, [&] {
            return ::access(program.c_str(), X_OK) == 0 ? 'y' : 'n';
        }).answer() != 'y')
        GTEST_SKIP() << "the build folder is out of other users' reach";

    RunningCopy first;
    ASSERT_NO_FATAL_FAILURE(startHoldingLock(folder, first, folder / "Lanvorn V6.4.lock"));

    const Outcome out =
        folder.finish(folder.spawn("other", true, platform_test::kNobody), Clock::now(), "other");
    ASSERT_TRUE(out.finished) << "hung for " << out.seconds << " s";
    EXPECT_EQ(out.exitCode, 0) << out.stderrText;
    EXPECT_EQ(out.messages, std::vector<std::string>{"程序已运行: 谢谢，您已经运行了这个游戏！"})
        << out.stderrText;
    EXPECT_EQ(::waitpid(first.pid, nullptr, WNOHANG), 0) << "the first copy ended";
}

// A program folder that belongs to one OS user, where something that is not the game's lock
// stands at the folder lock's name: a named pipe, or the lock file with a lock on it that a user
// who can only read the folder holds (as `flock -s` does). The player's game starts, at once.
TEST(PlantedFolderLock, NeitherANamedPipeNorAReadersLockKeepsTheGameOut) {
    if (!fs::exists(kGameDir / "lanvorn")) GTEST_SKIP() << "the program has not been built";
    if (!platform_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as another user needs root";
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "a reader's lock");
        QTemporaryDir dir(QString::fromStdString((kGameDir.parent_path() / "planted-lock-XXXXXX").string()));
        ASSERT_TRUE(dir.isValid());
        ProgramFolder folder(dir.path().toStdString());
        gameIni("")(folder / "game.ini");
        const uid_t player = platform_test::kNobody;
        for (const auto& entry : fs::recursive_directory_iterator(folder.root())) {
            if (entry.path() == folder / "lanvorn") continue;  // a link to the build's own program
            ASSERT_EQ(::lchown(entry.path().c_str(), player, player), 0);
        }
        ASSERT_EQ(::chown(folder.root().c_str(), player, player), 0);
        fs::permissions(folder.root(),
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::replace);
        const std::string program = (folder / "lanvorn").string();
        if (platform_test::OtherUser(player, [&] {
                return ::access(program.c_str(), X_OK) == 0 ? 'y' : 'n';
            }).answer() != 'y')
            GTEST_SKIP() << "the build folder is out of other users' reach";

        const std::string lockFile = (folder / "Lanvorn V6.4.lock").string();
        std::optional<platform_test::OtherUser> reader;
        if (pipe) {
            ASSERT_EQ(::mkfifo(lockFile.c_str(), 0644), 0);
            ASSERT_EQ(::chown(lockFile.c_str(), platform_test::kThirdUser, platform_test::kThirdUser), 0);
        } else {
            ASSERT_EQ(platform_test::OtherUser(
                          player,
                          [&] {
                              ::umask(022);
                              return ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644) >= 0 ? 'y'
                                                                                                    : 'n';
                          })
                          .answer(),
                      'y');
            reader.emplace(platform_test::kThirdUser, [&] {
                const int fd = ::open(lockFile.c_str(), O_RDONLY);
                return fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0 ? 'y' : 'n';
            });
            ASSERT_EQ(reader->answer(), 'y');
        }

        const Outcome out = folder.finish(folder.spawn("run", true, player), Clock::now());
        ASSERT_TRUE(out.finished) << "hung for " << out.seconds << " s";
        EXPECT_EQ(out.exitCode, 0) << out.stderrText;
        EXPECT_EQ(out.messages, std::vector<std::string>{}) << out.stderrText;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, StartupCases, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (char c : info.param.what)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
