/*
 * Runs LogFile against a real scratch folder. The tests hold a LogFile in an inner scope, write
 * through the static Log functions, and read the bytes back once that scope has closed the file.
 * Log is shared by the whole process, so the fixture turns its console output off for a test and
 * on again afterwards.
 */
#include "platform/engine/LogFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "tests/platform/PrivateFileChecks.h"

namespace qorvan::platform::engine {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the six X's in place, so the pattern has to be a mutable
    // string that outlives the call.
    std::string pattern = (fs::temp_directory_path() / "qorvan-log-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    Log::SetConsole(false);
  }
  void TearDown() override {
    Log::SetConsole(true);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(LogFileTest, KeepsThisRunAndThePreviousOneForTheOwnerOnly) {
  {
    LogFile file(dir_);
    ASSERT_TRUE(file.isOpen());
    Log::Warning("first run");
    const fs::path path = dir_ / LogFile::kFileName;
    EXPECT_TRUE(testing_support::IsOwnerOnly(path));
    EXPECT_EQ(testing_support::DescriptorsOn(path).inherited, 0);
    EXPECT_EQ(testing_support::DescriptorsOn(path).open, 1);
  }
  Log::Info("between runs: kept nowhere");
  {
    LogFile file(dir_);
    Log::Error("second run");
  }
  // Opening the second LogFile moved the first run's text to the ".1" name, so the two runs are
  // read from two files.
  const std::string now = ReadText(dir_ / LogFile::kFileName);
  const std::string before = ReadText(dir_ / (std::string(LogFile::kFileName) + ".1"));
  EXPECT_NE(now.find("error: second run\n"), std::string::npos) << now;
  EXPECT_EQ(now.find("first run"), std::string::npos);
  EXPECT_NE(before.find("warning: first run\n"), std::string::npos) << before;
  EXPECT_EQ((now + before).find("between runs"), std::string::npos);
}

TEST_F(LogFileTest, StopsAtItsSizeLimitAndSaysSo) {
  {
    LogFile file(dir_);
    const std::string line(1000, 'x');
    // The text alone passes the limit by more than 99,000 bytes, so the limit is reached whatever
    // a line's prefix adds.
    for (std::uintmax_t i = 0; i < LogFile::kMaxBytes / 1000 + 100; ++i) Log::Info(line);
  }
  const fs::path path = dir_ / LogFile::kFileName;
  EXPECT_LE(fs::file_size(path), LogFile::kMaxBytes + 2000);
  const std::string text = ReadText(path);
  EXPECT_TRUE(text.ends_with("the log is full; later lines are not kept\n"));
}

TEST_F(LogFileTest, AFolderThatCannotHoldTheFileLeavesTheConsoleOnly) {
  // The temporary stream closes at the end of the statement, leaving a regular file where LogFile
  // expects a folder.
  std::ofstream(dir_ / "not-a-folder") << "x";
  LogFile file(dir_ / "not-a-folder");
  EXPECT_FALSE(file.isOpen());
  Log::Info("still fine");
}

}  // namespace
}  // namespace qorvan::platform::engine
