// The single-instance lock: a second attempt is refused while the first holds it, and the lock
// comes free when its holder dies, even without a chance to clean up. With other OS users: a
// user's lock in a shared folder is never another user's file, and the program folder's lock
// turns away every other user's copy.
#include "table/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <ostream>

#include "table/other_user.h"

namespace {

using table::SingleInstanceLock;
using Result = SingleInstanceLock::Result;
using Scope = SingleInstanceLock::Scope;
using table_test::OtherUser;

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
    if (!table_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as other users needs root";
    const PlantedLock& c = GetParam();
    SharedFolder tmp(01777);
    ASSERT_TRUE(tmp.ok());
    const std::string path =
        SingleInstanceLock::lockPath(tmp.path(), "lanvorn-" + std::to_string(c.player) + "-Lanvorn V6.4");
    OtherUser planter(table_test::kNobody, [&] { return table_test::makeAndHold(path.c_str(), c.mode); });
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
                                           PlantedLock{"player_readable", table_test::kThirdUser, 0644},
                                           PlantedLock{"player_writable", table_test::kThirdUser, 0666}),
                         [](const auto& info) { return std::string(info.param.what); });

// The program folder's lock, in a folder that several OS users share: whoever made its file and
// whatever the umask, a second user's copy finds it held while the first runs, and takes it
// when the first has ended. A file an earlier version made for its owner alone is opened up by
// that owner's next start.
struct FolderUsers {
    const char* what;
    uid_t first;
    uid_t second;
    bool privateFileBefore;
    friend void PrintTo(const FolderUsers& c, std::ostream* os) { *os << c.what; }
};

class FolderLockUsers : public ::testing::TestWithParam<FolderUsers> {};

TEST_P(FolderLockUsers, ASecondUsersCopyFindsTheFirstOnesLock) {
    if (!table_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as other users needs root";
    const FolderUsers& c = GetParam();
    SharedFolder folder(0777);
    ASSERT_TRUE(folder.ok());
    const std::string path = SingleInstanceLock::lockPath(folder.path(), "Lanvorn V6.4");
    if (c.privateFileBefore) {
        OtherUser maker(c.first, [&] { return table_test::makeAndHold(path.c_str(), 0600); });
        ASSERT_EQ(maker.answer(), 'y');
    }
    // Each attempt in a process of its own; the lock outlives the step (the process stays).
    const auto tryLock = [&] {
        ::umask(077);
        static SingleInstanceLock lock;
        return letter(lock.acquire(path, Scope::Folder));
    };
    OtherUser first(c.first, tryLock);
    ASSERT_EQ(first.answer(), 'A');
    EXPECT_EQ(OtherUser(c.second, tryLock).answer(), 'H');
    first.leave();
    EXPECT_EQ(OtherUser(c.second, tryLock).answer(), 'A');
}

INSTANTIATE_TEST_SUITE_P(OtherUsers, FolderLockUsers,
                         ::testing::Values(FolderUsers{"root_then_another_user", 0, table_test::kNobody,
                                                       false},
                                           FolderUsers{"one_user_then_another", table_test::kNobody,
                                                       table_test::kThirdUser, false},
                                           FolderUsers{"file_an_earlier_version_made", table_test::kNobody,
                                                       table_test::kThirdUser, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
