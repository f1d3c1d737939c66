// The single-instance lock: a second attempt is refused while the first holds it, and the lock
// comes free when its holder dies, even without a chance to clean up. With other OS users: a
// user's lock in a shared folder is never another user's file, the program folder's lock turns
// away every other user's copy that may write the folder, and nothing planted at its name keeps
// the game out or is changed.
#include "table/single_instance.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>

#include "platform/other_user.h"

namespace {

using table::SingleInstanceLock;
using Result = SingleInstanceLock::Result;
using Scope = SingleInstanceLock::Scope;
using platform_test::OtherUser;

// The letter a lock attempt in another user's process answers with.
char letter(Result result) {
    switch (result) {
        case Result::Acquired:
            return 'A';
        case Result::HeldElsewhere:
            return 'H';
        case Result::Unavailable:
            return 'U';
    }
    return '?';
}

// A temporary folder with the given mode (set exactly, past the umask).
class SharedFolder {
  public:
    explicit SharedFolder(mode_t mode) { ok_ = dir_.isValid() && ::chmod(path().c_str(), mode) == 0; }
    bool ok() const { return ok_; }
    std::string path() const { return dir_.path().toStdString(); }

  private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string path() const {
        return SingleInstanceLock::lockPath(dir.path().toStdString(), "Lanvorn V6.4");
    }
    QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, SecondAttemptIsRefusedWhileTheFirstHoldsTheLock) {
    SingleInstanceLock first, second;
    EXPECT_EQ(first.acquire(path()), Result::Acquired);
    EXPECT_EQ(second.acquire(path()), Result::HeldElsewhere);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(path()), Result::Acquired);
}

TEST_F(SingleInstanceTest, LockFileIsNamedAfterTheLockName) {
    EXPECT_EQ(SingleInstanceLock::lockPath("/run/user/7", "Lanvorn V6.4"), "/run/user/7/Lanvorn V6.4.lock");
    EXPECT_EQ(SingleInstanceLock::lockPath("/tmp", "a/b\\c"), "/tmp/a_b_c.lock");
}

TEST_F(SingleInstanceTest, AFolderThatCannotHoldTheFileLetsStartUpGoOn) {
    SingleInstanceLock lock;
    EXPECT_EQ(lock.acquire(dir.path().toStdString() + "/missing/x.lock"), Result::Unavailable);
}

TEST_F(SingleInstanceTest, KilledHolderReleasesTheLock) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const std::string lockFile = path();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleInstanceLock held;
        const char ok = held.acquire(lockFile) == Result::Acquired ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        for (;;) pause();
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(ok, 'y');

    SingleInstanceLock mine;
    EXPECT_EQ(mine.acquire(lockFile), Result::HeldElsewhere);
    kill(child, SIGKILL);  // a crash: no destructor, no clean-up
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(mine.acquire(lockFile), Result::Acquired);
}

// Someone else's file under a player's lock name in a folder every user can write (as /tmp is
// when the session has no runtime folder), held by its maker: it is not the player's lock, and
// the player's copy is not told that the game runs already. Root, who may open any file, and an
// ordinary player, who can only read it, alike.
struct PlantedLock {
    const char* what;
    uid_t player;
    mode_t mode;  // of the planted file
    friend void PrintTo(const PlantedLock& c, std::ostream* os) { *os << c.what; }
};

class PlantedUserLock : public ::testing::TestWithParam<PlantedLock> {};

TEST_P(PlantedUserLock, IsNotThePlayersLock) {
    if (!platform_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as other users needs root";
    const PlantedLock& c = GetParam();
    SharedFolder tmp(01777);
    ASSERT_TRUE(tmp.ok());
    const std::string path =
        SingleInstanceLock::lockPath(tmp.path(), "lanvorn-" + std::to_string(c.player) + "-Lanvorn V6.4");
    OtherUser planter(platform_test::kNobody,
                      [&] { return platform_test::makeAndHold(path.c_str(), c.mode); });
    ASSERT_EQ(planter.answer(), 'y');

    OtherUser player(c.player, [&] {
        SingleInstanceLock mine;
        return letter(mine.acquire(path, Scope::User));
    });
    EXPECT_EQ(player.answer(), 'U');
}

INSTANTIATE_TEST_SUITE_P(OtherUsers, PlantedUserLock,
                         ::testing::Values(PlantedLock{"root_readable", 0, 0644},
                                           PlantedLock{"root_writable", 0, 0666},
                                           PlantedLock{"player_readable", platform_test::kThirdUser, 0644},
                                           PlantedLock{"player_writable", platform_test::kThirdUser, 0666}),
                         [](const auto& info) { return std::string(info.param.what); });

// The program folder's lock, in a folder that several OS users share. A copy that may write the
// folder holds it: whoever made the lock file and whatever the umask, a second user's copy finds
// it held while the first runs, and takes it when the first has ended; a copy that can only read
// the folder finds a running copy, but holds nothing. A lock file an earlier version made is used
// as it is: its mode is never changed, so what it lets other users do stays as it was.
struct FolderUsers {
    const char* what;
    mode_t folderMode;
    bool sharedGroup;  // the folder belongs to a group both users are in, not to a user
    uid_t first;
    uid_t second;
    std::optional<mode_t> fileBefore;  // the first user's lock file, made before
    char secondWhileFirstRuns;
    char secondAfterFirstLeft;
    friend void PrintTo(const FolderUsers& c, std::ostream* os) { *os << c.what; }
};

class FolderLockUsers : public ::testing::TestWithParam<FolderUsers> {};

TEST_P(FolderLockUsers, ASecondUsersCopyFindsTheFirstOnesLock) {
    if (!platform_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as other users needs root";
    const FolderUsers& c = GetParam();
    SharedFolder folder(c.folderMode);
    ASSERT_TRUE(folder.ok());
    if (c.sharedGroup) {
        ASSERT_EQ(::chown(folder.path().c_str(), 0, platform_test::kSharedGroup), 0);
    } else if (!(c.folderMode & S_IWOTH)) {
        ASSERT_EQ(::chown(folder.path().c_str(), c.first, c.first), 0);
    }
    ASSERT_EQ(::chmod(folder.path().c_str(), c.folderMode), 0);
    const std::string path = SingleInstanceLock::lockPath(folder.path(), "Lanvorn V6.4");
    if (c.fileBefore) {
        OtherUser maker(c.first, [&] {
            ::umask(0);
            return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, *c.fileBefore) >= 0 ? 'y' : 'n';
        });
        ASSERT_EQ(maker.answer(), 'y');
    }
    const std::optional<gid_t> group =
        c.sharedGroup ? std::optional<gid_t>(platform_test::kSharedGroup) : std::nullopt;
    // Each attempt in a process of its own; the lock outlives the step (the process stays).
    const auto tryLock = [&] {
        ::umask(077);
        static SingleInstanceLock lock;
        return letter(lock.acquire(path, Scope::Folder));
    };
    OtherUser first(c.first, tryLock, group);
    ASSERT_EQ(first.answer(), 'A');
    EXPECT_EQ(OtherUser(c.second, tryLock, group).answer(), c.secondWhileFirstRuns);
    first.leave();
    EXPECT_EQ(OtherUser(c.second, tryLock, group).answer(), c.secondAfterFirstLeft);
    if (c.fileBefore) {
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, *c.fileBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OtherUsers, FolderLockUsers,
    ::testing::Values(
        FolderUsers{"root_then_another_user", 0777, false, 0, platform_test::kNobody, {}, 'H', 'A'},
        FolderUsers{"one_user_then_another",
                    0777,
                    false,
                    platform_test::kNobody,
                    platform_test::kThirdUser,
                    {},
                    'H',
                    'A'},
        FolderUsers{"users_who_share_the_folders_group",
                    0775,
                    true,
                    platform_test::kNobody,
                    platform_test::kThirdUser,
                    {},
                    'H',
                    'A'},
        FolderUsers{"a_user_who_can_only_read_the_folder",
                    0755,
                    false,
                    platform_test::kNobody,
                    platform_test::kThirdUser,
                    {},
                    'H',
                    'U'},
        FolderUsers{"file_the_last_version_made", 0777, false, platform_test::kNobody,
                    platform_test::kThirdUser, 0644, 'H', 'U'},
        FolderUsers{"file_an_earlier_version_made", 0777, false, platform_test::kNobody,
                    platform_test::kThirdUser, 0600, 'U', 'U'}),
    [](const auto& info) { return std::string(info.param.what); });

// A lock file the game makes gets the folder's group and its group and other write bits,
// whatever the umask, and stays readable.
TEST(FolderLockFile, ANewLockFileTakesTheFoldersGroupAndWriteBits) {
    if (!platform_test::canActAsOtherUsers()) GTEST_SKIP() << "giving the folder a group needs root";
    const struct {
        mode_t folder;
        mode_t file;
    } cases[] = {{0700, 0644}, {0755, 0644}, {0775, 0664}, {0777, 0666}, {01777, 0666}, {02775, 0664}};
    const mode_t umaskBefore = ::umask(077);
    for (const auto& c : cases) {
        SharedFolder folder(c.folder);
        ASSERT_TRUE(folder.ok());
        ASSERT_EQ(::chown(folder.path().c_str(), 0, platform_test::kSharedGroup), 0);
        ASSERT_EQ(::chmod(folder.path().c_str(), c.folder), 0);
        const std::string path = SingleInstanceLock::lockPath(folder.path(), "Lanvorn V6.4");
        SingleInstanceLock lock;
        EXPECT_EQ(lock.acquire(path, Scope::Folder), Result::Acquired);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.file) << std::oct << c.folder;
        if (c.folder & S_IWGRP) {
            EXPECT_EQ(st.st_gid, platform_test::kSharedGroup) << std::oct << c.folder;
        }
    }
    ::umask(umaskBefore);
}

// Something at the folder lock's name that is not a plain lock file (a regular, empty file
// with one name): another user may have put it there, renaming the player's own record or
// profile to that name in a folder they share. The start goes on without the folder's lock, at
// once, and the thing stays exactly as it was: not re-moded, truncated or written.
struct NotALock {
    const char* what;
    uid_t player;
    std::function<void(const std::string& path, const std::string& folder)> plant;
    friend void PrintTo(const NotALock& c, std::ostream* os) { *os << c.what; }
};

struct Snapshot {
    bool exists = false;
    struct stat st {};
    std::string bytes;
    bool operator==(const Snapshot& o) const {
        return exists == o.exists && st.st_mode == o.st.st_mode && st.st_uid == o.st.st_uid &&
               st.st_gid == o.st.st_gid && st.st_size == o.st.st_size && st.st_nlink == o.st.st_nlink &&
               bytes == o.bytes;
    }
    friend void PrintTo(const Snapshot& s, std::ostream* os) {
        *os << std::oct << s.st.st_mode << std::dec << " uid " << s.st.st_uid << " size " << s.st.st_size
            << " links " << s.st.st_nlink << " \"" << s.bytes << '"';
    }
};

Snapshot snapshot(const std::string& path) {
    Snapshot s;
    s.exists = ::lstat(path.c_str(), &s.st) == 0;
    if (s.exists && S_ISREG(s.st.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        s.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return s;
}

// A player's file, as the game stores records and profiles: the player's own, for him alone.
void playersFile(const std::string& path, const std::string& bytes, uid_t player) {
    std::ofstream(path, std::ios::binary) << bytes;
    (void)!::chown(path.c_str(), player, player);
    (void)!::chmod(path.c_str(), 0600);
}

class FolderLockNotALock : public ::testing::TestWithParam<NotALock> {};

TEST_P(FolderLockNotALock, IsLeftAloneAndTheStartGoesOn) {
    if (!platform_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as other users needs root";
    const NotALock& c = GetParam();
    SharedFolder folder(0777);
    ASSERT_TRUE(folder.ok());
    const std::string path = SingleInstanceLock::lockPath(folder.path(), "Lanvorn V6.4");
    c.plant(path, folder.path());
    const std::string record = folder.path() + "/alicejf.img";
    const Snapshot before = snapshot(path), recordBefore = snapshot(record);

    OtherUser player(
        c.player,
        [&] {
            static SingleInstanceLock lock;
            return letter(lock.acquire(path, Scope::Folder));
        },
        {}, 5000);
    EXPECT_EQ(player.answer(), 'U');
    EXPECT_EQ(snapshot(path), before);
    EXPECT_EQ(snapshot(record), recordBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Planted, FolderLockNotALock,
    ::testing::Values(
        NotALock{"the_players_record_renamed", platform_test::kNobody,
                 [](const std::string& path, const std::string&) {
                     playersFile(path, "name, password and points", platform_test::kNobody);
                 }},
        NotALock{"an_empty_profile_with_a_second_name", platform_test::kNobody,
                 [](const std::string& path, const std::string& folder) {
                     playersFile(path, "", platform_test::kNobody);
                     (void)!::link(path.c_str(), (folder + "/user.ini").c_str());
                 }},
        NotALock{"a_link_to_the_players_record", platform_test::kNobody,
                 [](const std::string& path, const std::string& folder) {
                     playersFile(folder + "/alicejf.img", "", platform_test::kNobody);
                     (void)!::symlink((folder + "/alicejf.img").c_str(), path.c_str());
                 }},
        NotALock{"another_users_named_pipe", platform_test::kNobody,
                 [](const std::string& path, const std::string&) {
                     (void)!::mkfifo(path.c_str(), 0644);
                     (void)!::chown(path.c_str(), platform_test::kThirdUser, platform_test::kThirdUser);
                 }},
        NotALock{"a_named_pipe_for_root", 0,
                 [](const std::string& path, const std::string&) {
                     (void)!::mkfifo(path.c_str(), 0644);
                     (void)!::chown(path.c_str(), platform_test::kThirdUser, platform_test::kThirdUser);
                 }},
        NotALock{"a_folder", platform_test::kNobody,
                 [](const std::string& path, const std::string&) { (void)!::mkdir(path.c_str(), 0755); }}),
    [](const auto& info) { return std::string(info.param.what); });

// Someone who can only read the program folder and its lock file holds a lock of his own on it,
// for as long as he likes (`flock -s` on the file, or an fcntl read lock): that is no running
// copy of the game, and the player's game starts. A reader's copy of the game holds nothing.
enum class ReaderHolds { SharedFlock, ExclusiveFlock, ReadLock, HisCopy };

struct ReaderCase {
    const char* what;
    ReaderHolds holds;
    char playersStart;
    friend void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.what; }
};

class FolderLockReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(FolderLockReader, CannotKeepThePlayerOut) {
    if (!platform_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as other users needs root";
    const ReaderCase& c = GetParam();
    SharedFolder folder(0755);
    ASSERT_TRUE(folder.ok());
    ASSERT_EQ(::chown(folder.path().c_str(), platform_test::kNobody, platform_test::kNobody), 0);
    const std::string path = SingleInstanceLock::lockPath(folder.path(), "Lanvorn V6.4");
    const auto tryLock = [&] {
        static SingleInstanceLock lock;
        return letter(lock.acquire(path, Scope::Folder));
    };
    ASSERT_EQ(OtherUser(platform_test::kNobody, tryLock).answer(), 'A');  // an earlier game made the file

    const ReaderHolds holds = c.holds;
    OtherUser reader(platform_test::kThirdUser, [&] {
        if (holds == ReaderHolds::HisCopy) return tryLock();
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct flock readLock {};
        readLock.l_type = F_RDLCK;
        readLock.l_whence = SEEK_SET;
        const bool held = holds == ReaderHolds::SharedFlock      ? ::flock(fd, LOCK_SH | LOCK_NB) == 0
                          : holds == ReaderHolds::ExclusiveFlock ? ::flock(fd, LOCK_EX | LOCK_NB) == 0
                                                                 : ::fcntl(fd, F_SETLK, &readLock) == 0;
        return held ? 'y' : 'n';
    });
    ASSERT_EQ(reader.answer(), holds == ReaderHolds::HisCopy ? 'U' : 'y');
    EXPECT_EQ(OtherUser(platform_test::kNobody, tryLock).answer(), c.playersStart);
    EXPECT_EQ(OtherUser(0, tryLock).answer(), c.playersStart);
}

INSTANTIATE_TEST_SUITE_P(OtherUsers, FolderLockReader,
                         ::testing::Values(ReaderCase{"shared_flock", ReaderHolds::SharedFlock, 'A'},
                                           ReaderCase{"exclusive_flock", ReaderHolds::ExclusiveFlock, 'A'},
                                           ReaderCase{"fcntl_read_lock", ReaderHolds::ReadLock, 'U'},
                                           ReaderCase{"his_own_copy", ReaderHolds::HisCopy, 'A'}),
                         [](const auto& info) { return std::string(info.param.what); });

// A user's lock file that the player may only read is another user's file in a shared folder:
// it is not opened at all (a read-only disk is the one place where a reading handle is tried).
TEST(UserLock, AnotherUsersFileThePlayerMayOnlyReadIsNeverOpened) {
    if (!platform_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as other users needs root";
    SharedFolder tmp(01777);
    ASSERT_TRUE(tmp.ok());
    const std::string path = SingleInstanceLock::lockPath(
        tmp.path(), "lanvorn-" + std::to_string(platform_test::kThirdUser) + "-Lanvorn V6.4");
    OtherUser planter(platform_test::kNobody, [&] { return platform_test::makeAndHold(path.c_str(), 0644); });
    ASSERT_EQ(planter.answer(), 'y');
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, path.c_str(), IN_OPEN), 0);

    OtherUser player(platform_test::kThirdUser, [&] {
        SingleInstanceLock mine;
        return letter(mine.acquire(path, Scope::User));
    });
    EXPECT_EQ(player.answer(), 'U');
    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "the player's start opened the file";
    ::close(watch);
}

}  // namespace
