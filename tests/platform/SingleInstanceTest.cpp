#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sorabito {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sorabito-lock-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = std::string(pattern) + "/";
    }
    void TearDown() override {
        unlink((folder_ + kName).c_str());
        rmdir(folder_.c_str());
    }

    // Starts a child that takes the lock, reports through a pipe, then waits to be killed or ends at once.
    pid_t childHoldingLock(bool exitWithoutRelease) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        if (pid == 0) {
            SingleInstanceLock lock;
            char ok = lock.acquire(folder_, kName) == SingleInstanceLock::Result::Acquired ? '1' : '0';
            (void)!write(ready[1], &ok, 1);
            if (exitWithoutRelease)
                std::abort(); // no destructor runs: the crash case
            pause();
            _exit(0);
        }
        char ok = 0;
        EXPECT_EQ(read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, '1');
        close(ready[0]);
        close(ready[1]);
        return pid;
    }

    static constexpr const char* kName = "SorabitoL6-SingleInstance";
    std::string folder_;
};

TEST_F(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstReleases) {
    SingleInstanceLock first;
    SingleInstanceLock second;
    ASSERT_EQ(first.acquire(folder_, kName), SingleInstanceLock::Result::Acquired);
    EXPECT_EQ(second.acquire(folder_, kName), SingleInstanceLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(folder_, kName), SingleInstanceLock::Result::Acquired);
}

TEST_F(SingleInstanceTest, AnotherProcessHoldsTheLockUntilItIsKilled) {
    pid_t child = childHoldingLock(false);
    SingleInstanceLock lock;
    EXPECT_EQ(lock.acquire(folder_, kName), SingleInstanceLock::Result::HeldElsewhere);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(lock.acquire(folder_, kName), SingleInstanceLock::Result::Acquired);
}

TEST_F(SingleInstanceTest, LockFileLeftByACrashDoesNotBlock) {
    pid_t child = childHoldingLock(true);
    waitpid(child, nullptr, 0);
    struct stat info {};
    ASSERT_EQ(stat((folder_ + kName).c_str(), &info), 0) << "the crashed holder left its file";
    SingleInstanceLock lock;
    EXPECT_EQ(lock.acquire(folder_, kName), SingleInstanceLock::Result::Acquired);
}

TEST_F(SingleInstanceTest, MissingFolderIsUnavailable) {
    SingleInstanceLock lock;
    EXPECT_EQ(lock.acquire(folder_ + "absent/", kName), SingleInstanceLock::Result::Unavailable);
    EXPECT_EQ(lock.acquire("", kName), SingleInstanceLock::Result::Unavailable);
}

TEST_F(SingleInstanceTest, RuntimeFolderAcceptsOnlyAPrivateFolder) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    std::string savedValue = saved ? saved : "";
    std::string fallback = "/tmp/" + std::to_string(getuid()) + "-private";
    const std::string folder = folder_.substr(0, folder_.size() - 1);

    chmod(folder_.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    EXPECT_EQ(runtimeFolder(), folder);

    chmod(folder_.c_str(), 0777); // others could plant the lock file
    EXPECT_EQ(runtimeFolder(), fallback);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(runtimeFolder(), fallback);
    struct stat info {};
    ASSERT_EQ(lstat(fallback.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    if (saved)
        setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
}

} // namespace
} // namespace sorabito
