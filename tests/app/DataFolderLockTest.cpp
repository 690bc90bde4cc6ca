/*
 * Runs the real program twice on one temporary data folder, first while the test itself holds the
 * folder's lock and then after letting it go, to show that the lock decides whether the game
 * starts and writes its files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "platform/prefs/DataDir.h"
#include "tests/platform/prefs/TempDir.h"

namespace qorvan {
namespace {

// Runs the game on a data folder and returns its exit code and what it wrote to stderr.
std::pair<int, std::string> RunGame(const std::filesystem::path& dataDir) {
  // stderr takes over the pipe before stdout is dropped; in the other order both would vanish.
  const std::string command = std::string("'") + QORVAN_PROGRAM +
                              "' --headless --scene Splash --until 0.1 --data-dir '" +
                              dataDir.string() + "' 2>&1 >/dev/null";
  std::FILE* out = popen(command.c_str(), "r");
  std::string text;
  char buffer[512];
  while (out && std::fgets(buffer, sizeof buffer, out)) text += buffer;
  const int status = out ? pclose(out) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST(DataFolderLock, ASecondCopyOnTheSameFolderSaysSoAndExitsTwo) {
  platform::prefs::TempDir dir;
  {
    // The lock is taken in this process, hence getpid() in the expected message; the end of the
    // block frees it for the second run.
    const platform::prefs::DataDirLock running(dir.path());  // stands in for the first copy
    ASSERT_EQ(running.state(), platform::prefs::DataDirLock::State::Held);
    const auto [code, text] = RunGame(dir.path());
    EXPECT_EQ(code, 2);
    EXPECT_NE(text.find("another copy of the game (process " + std::to_string(getpid()) +
                        ") is already using the data folder"),
              std::string::npos)
        << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite")) << "it touched nothing";
  }
  const auto [code, text] = RunGame(dir.path());
  EXPECT_EQ(code, 0) << text;
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
  EXPECT_TRUE(std::filesystem::exists(dir / "qorvan.log"));
}

}  // namespace
}  // namespace qorvan
