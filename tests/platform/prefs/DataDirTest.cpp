/*
 * Checks where the per-user data folder is placed and that its lock admits one holder at a time.
 * The folder tests point XDG_DATA_HOME or HOME into a temporary directory through a scope guard,
 * which puts the old values back at the end. The lock test tries the lock from a second object and
 * from a forked child, then releases it and takes it again.
 */
#include "platform/prefs/DataDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/platform/PrivateFileChecks.h"
#include "tests/platform/prefs/TempDir.h"

namespace qorvan::platform::prefs {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // A null value unsets the variable. The old text is copied because a later setenv may invalidate
  // the pointer getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataDir, UsesXdgDataHomeAndCreatesTheFolder) {
  TempDir dir;
  ScopedEnv xdg("XDG_DATA_HOME", (dir / "share").c_str());
  EXPECT_EQ(DefaultDataDir(), dir / "share" / "qorvan");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "share" / "qorvan"));
}

TEST(DefaultDataDir, FallsBackToHomeWhenXdgDataHomeIsUnsetOrRelative) {
  TempDir dir;
  ScopedEnv home("HOME", dir.path().c_str());
  for (const char* xdg : {static_cast<const char*>(nullptr), "relative/share"}) {
    ScopedEnv unset("XDG_DATA_HOME", xdg);
    EXPECT_EQ(DefaultDataDir(), dir / ".local" / "share" / "qorvan");
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / ".local" / "share" / "qorvan"));
}

TEST(DataDirLock, OneHolderAtATimeAndTheOtherLearnsWhoHoldsIt) {
  TempDir dir;
  std::optional<DataDirLock> first(std::in_place, dir.path());
  ASSERT_EQ(first->state(), DataDirLock::State::Held);
  const auto file = dir / DataDirLock::kFileName;
  EXPECT_TRUE(testing_support::IsOwnerOnly(file));
  EXPECT_EQ(testing_support::DescriptorsOn(file).inherited, 0);
  {
    DataDirLock second(dir.path());  // a second open of the file is refused like a second process
    EXPECT_EQ(second.state(), DataDirLock::State::HeldByOther);
    EXPECT_EQ(second.detail(), std::to_string(getpid()));
  }
  // Empties the stdio buffers so the child does not inherit pending output that could be printed
  // twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  // _exit skips the destructors of the child's copies of dir and first, which belong to the
  // parent.
  if (child == 0) _exit(DataDirLock(dir.path()).state() == DataDirLock::State::HeldByOther ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process is refused too";
  first.reset();
  EXPECT_EQ(DataDirLock(dir.path()).state(), DataDirLock::State::Held) << "let go with its holder";
}

TEST(DataDirLock, AFolderThatCannotHoldTheLockFileSaysWhy) {
  TempDir dir;
  { std::ofstream(dir / "not-a-folder") << "x"; }
  DataDirLock lock(dir / "not-a-folder");
  EXPECT_EQ(lock.state(), DataDirLock::State::Unavailable);
  // This is the system's text for ENOTDIR, since a path component is a regular file.
  EXPECT_EQ(lock.detail(), "Not a directory");
}

}  // namespace
}  // namespace qorvan::platform::prefs
