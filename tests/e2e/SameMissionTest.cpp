/*
 * Plays a level with the bot four times in one process and compares the lines that three of the
 * runs give. Play returns one run's lines; the test calls it with no cache path, then with an
 * absent directory, then with that directory filled. The order matters, because the last run can
 * only read back what the one before it stored.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/HeadlessRun.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "scenes/GameData.h"

namespace qorvan {
namespace {

namespace fs = std::filesystem;

// Speed work must not change what happens: a level played by the bot tells the same story, line
// for line, whether its navigation mesh is baked afresh, baked and stored, or read back.
class SameMission : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    platform::prefs::Preferences::SetCurrent(&prefs_);
    // The level and the process id keep test processes that run side by side out of each other's
    // directory.
    cache_ = fs::path(::testing::TempDir()) / ("qorvan-same-mission-" + std::to_string(GetParam()) +
                                               "-" + std::to_string(::getpid()));
    fs::remove_all(cache_);
  }
  void TearDown() override {
    platform::prefs::Preferences::SetCurrent(nullptr);
    fs::remove_all(cache_);
  }

  std::vector<std::string> Play(const GameData& data, const fs::path& cache) {
    MissionSettings settings;
    settings.level = GetParam();
    settings.autoplay = true;
    settings.until = 600;
    settings.navigationCache = cache;
    std::vector<std::string> lines;
    const MissionResult result =
        PlayMission(data, settings, [&lines](const std::string& l) { lines.push_back(l); });
    // The summary joins the lines, so a different result fails the comparison too.
    lines.push_back(SummaryLine(result));
    return lines;
  }

  platform::prefs::MemoryPreferences prefs_;
  fs::path cache_;
};

TEST_P(SameMission, StoryIsTheSameWithAndWithoutTheBakedMesh) {
  const char* env = std::getenv("QORVAN_DATA");
  auto data = LoadGameData(env ? env : "data");
  ASSERT_TRUE(data.ok()) << data.error().Text();
  Play(data.value(), {});  // once-per-process warnings come out here
  const std::vector<std::string> fresh = Play(data.value(), {});
  const std::vector<std::string> stored = Play(data.value(), cache_);
  // Without a stored file the next run would only bake again, and its match would prove nothing
  // about reading back.
  ASSERT_FALSE(fs::is_empty(cache_)) << "the first run keeps its bake";
  const std::vector<std::string> loaded = Play(data.value(), cache_);
  EXPECT_EQ(stored, fresh);
  EXPECT_EQ(loaded, fresh);
}

INSTANTIATE_TEST_SUITE_P(Levels, SameMission, ::testing::Range(0, 10),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace qorvan
