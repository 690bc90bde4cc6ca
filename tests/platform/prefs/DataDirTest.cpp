/*
 * Checks where the data folder is placed and that asking for it creates it. Environment variables
 * are pointed at a temporary folder, so the user's own folders stay untouched.
 */
#include "platform/prefs/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/platform/prefs/TempDir.h"

namespace qorvan::platform::prefs {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before the change, because the pointer from getenv may not survive
  // setenv. A null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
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
  // Null leaves the variable unset; a relative path must be ignored in the same way.
  for (const char* xdg : {static_cast<const char*>(nullptr), "relative/share"}) {
    ScopedEnv unset("XDG_DATA_HOME", xdg);
    EXPECT_EQ(DefaultDataDir(), dir / ".local" / "share" / "qorvan");
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / ".local" / "share" / "qorvan"));
}

}  // namespace
}  // namespace qorvan::platform::prefs
