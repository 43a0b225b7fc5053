#include "runtime/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "support/permissions.h"

namespace keno::rt {
namespace {

namespace fs = std::filesystem;
using Outcome = FolderLock::Outcome;

class FolderLockTest : public ::testing::Test {
 protected:
  FolderLockTest() {
    std::string pattern = (fs::temp_directory_path() / "keno-lock-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    lock_file = folder / "savedata.lock";
  }
  ~FolderLockTest() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Starts a process that takes the lock, says so through a pipe and then waits to be killed.
  pid_t HolderProcess() const {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      const FolderLock lock(lock_file);
      const char held = lock.held() ? 'y' : 'n';
      (void)!::write(ready[1], &held, 1);
      ::pause();
      ::_exit(0);
    }
    char held = 'n';
    (void)!::read(ready[0], &held, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    return held == 'y' ? child : -1;
  }

  fs::path folder;
  fs::path lock_file;
};

TEST_F(FolderLockTest, OneHolderAtATimeAndTheNextOnceItIsGone) {
  std::optional<FolderLock> first(std::in_place, lock_file);
  EXPECT_EQ(first->outcome(), Outcome::kHeld);
  EXPECT_EQ(first->cause(), "");
  // A second open of the same file, as a second game would make, even in the same process.
  const FolderLock second(lock_file);
  EXPECT_EQ(second.outcome(), Outcome::kBusy);
  EXPECT_FALSE(second.cause().empty());
  first.reset();
  EXPECT_EQ(FolderLock(lock_file).outcome(), Outcome::kHeld);
  EXPECT_TRUE(fs::exists(lock_file)) << "the lock file stays for the next holder";
}

TEST_F(FolderLockTest, AMovedLockStaysHeldUntilItsLastOwnerEnds) {
  FolderLock moved;
  {
    FolderLock taken(lock_file);
    moved = std::move(taken);
  }
  EXPECT_TRUE(moved.held());
  EXPECT_EQ(FolderLock(lock_file).outcome(), Outcome::kBusy);
  moved = FolderLock();
  EXPECT_EQ(FolderLock(lock_file).outcome(), Outcome::kHeld);
}

TEST_F(FolderLockTest, AHolderKilledWithSigkillLeavesNoStaleLock) {
  const pid_t holder = HolderProcess();
  ASSERT_GT(holder, 0);
  EXPECT_EQ(FolderLock(lock_file).outcome(), Outcome::kBusy);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(FolderLock(lock_file).outcome(), Outcome::kHeld);
}

// A program the game starts (a browser for a link, a helper) must not keep the lock alive after
// the game has ended.
TEST_F(FolderLockTest, AProgramStartedByTheHolderDoesNotInheritTheLock) {
  std::optional<FolderLock> lock(std::in_place, lock_file);
  ASSERT_TRUE(lock->held());
  // The pipe closes in the child when its exec has happened, which is when the lock would pass.
  int exec_done[2];
  ASSERT_EQ(::pipe2(exec_done, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(exec_done[1]);
  char ignored = 0;
  EXPECT_EQ(::read(exec_done[0], &ignored, 1), 0);
  ::close(exec_done[0]);
  lock.reset();
  EXPECT_EQ(FolderLock(lock_file).outcome(), Outcome::kHeld);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

TEST_F(FolderLockTest, AFolderThatIsNotThereCannotBeLockedAndSaysWhy) {
  const FolderLock lock(folder / "gone" / "savedata.lock");
  EXPECT_EQ(lock.outcome(), Outcome::kUnavailable);
  EXPECT_EQ(lock.cause(), "No such file or directory");
}

// What permissions the folder and its lock file have, and what the lock makes of them.
struct PermissionCase {
  const char* name;
  std::optional<fs::perms> lock_file;  // the lock file there before, with these permissions
  fs::perms folder;
  Outcome outcome;
  const char* cause;
};

void PrintTo(const PermissionCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::owner_exec;

const PermissionCase kPermissionCases[] = {
    // The lock file cannot be made; that it is not there to be read either is not the cause.
    {"ReadOnlyFolderWithoutTheLockFile", std::nullopt, kReadOnly, Outcome::kUnavailable,
     "Permission denied"},
    {"ReadOnlyFolderWithTheLockFile", fs::perms::owner_read | fs::perms::owner_write, kReadOnly,
     Outcome::kHeld, ""},
    // flock needs no writing: a lock file that may only be read locks all the same.
    {"LockFileThatMayOnlyBeRead", fs::perms::owner_read, fs::perms::owner_all, Outcome::kHeld, ""},
    {"LockFileThatMayNotBeOpened", fs::perms::none, fs::perms::owner_all, Outcome::kUnavailable,
     "Permission denied"},
};

class FolderLockPermissionsTest : public FolderLockTest,
                                  public ::testing::WithParamInterface<PermissionCase> {
 protected:
  ~FolderLockPermissionsTest() override { fs::permissions(folder, fs::perms::owner_all); }
};

TEST_P(FolderLockPermissionsTest, LocksWhereTheFileCanBeOpenedAndOtherwiseSaysWhy) {
  KENO_SKIP_WHERE_PERMISSIONS_DO_NOT_HOLD();
  const PermissionCase& c = GetParam();
  if (c.lock_file) {
    ASSERT_EQ(FolderLock(lock_file).outcome(), Outcome::kHeld);
    fs::permissions(lock_file, *c.lock_file);
  }
  fs::permissions(folder, c.folder);
  const FolderLock lock(lock_file);
  EXPECT_EQ(lock.outcome(), c.outcome);
  EXPECT_EQ(lock.cause(), c.cause);
}

INSTANTIATE_TEST_SUITE_P(Permissions, FolderLockPermissionsTest,
                         ::testing::ValuesIn(kPermissionCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace keno::rt
