// The single-instance lock: a second attempt is refused while the first holds it, and the lock
// comes free when its holder dies, even without a chance to clean up.
#include "table/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

namespace {

using table::SingleInstanceLock;
using Result = SingleInstanceLock::Result;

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

}  // namespace
