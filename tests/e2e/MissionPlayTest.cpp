#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "scenes/GameData.h"

namespace qorvan {
namespace {

std::string ShippedData() {
  const char* env = std::getenv("QORVAN_DATA");
  return env ? env : "data";
}

struct Mission {
  int level;
  int kills;  // enemies and bosses the bot must bring down to win
};

void PrintTo(const Mission& m, std::ostream* os) {
  *os << "level " << m.level;
}

class MissionPlay : public ::testing::TestWithParam<Mission> {
 protected:
  void SetUp() override { platform::prefs::Preferences::SetCurrent(&prefs_); }
  void TearDown() override { platform::prefs::Preferences::SetCurrent(nullptr); }
  platform::prefs::MemoryPreferences prefs_;
};

// The bot wins through the touch screen alone: the mission's end panel shows a win, the kill
// count is the level's, and the HUD's lines tell the story in order.
TEST_P(MissionPlay, BotWinsThroughTheScreen) {
  auto data = LoadGameData(ShippedData());
  ASSERT_TRUE(data.ok()) << data.error().Text();
  MissionSettings settings;
  settings.level = GetParam().level;
  settings.autoplay = true;
  settings.until = 600;
  std::vector<std::string> lines;
  const MissionResult result =
      PlayMission(data.value(), settings, [&lines](const std::string& l) { lines.push_back(l); });
  std::string story;
  for (const std::string& l : lines) story += l + "\n";
  EXPECT_EQ(result.outcome, MissionResult::Outcome::Won) << SummaryLine(result) << "\n" << story;
  EXPECT_EQ(result.kills, GetParam().kills) << story;
  EXPECT_GE(result.shots, result.kills > 0 ? 1 : 0);
  EXPECT_EQ(ExitCode(result), 0);
  EXPECT_EQ(SummaryLine(result).rfind("level " + std::to_string(settings.level) + ": won", 0), 0u)
      << SummaryLine(result);
}

// Level 2 changes phase by kills; level 5 holds the walking boss, level 9 the sniper boss;
// levels 2, 6 and 8 are played by the third-person agent against enemies that shoot back.
INSTANTIATE_TEST_SUITE_P(Levels, MissionPlay,
                         ::testing::Values(Mission{0, 3}, Mission{2, 3}, Mission{5, 1},
                                           Mission{6, 5}, Mission{8, 5}, Mission{9, 1}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// Nobody at the controls: the mission neither wins nor fails, and the exit code says so.
TEST(MissionPlayIdle, UnplayedMissionIsUnfinished) {
  platform::prefs::MemoryPreferences prefs;
  platform::prefs::Preferences::SetCurrent(&prefs);
  auto data = LoadGameData(ShippedData());
  ASSERT_TRUE(data.ok()) << data.error().Text();
  MissionSettings settings;
  settings.level = 0;
  settings.until = 5;
  const MissionResult result = PlayMission(data.value(), settings, {});
  platform::prefs::Preferences::SetCurrent(nullptr);
  EXPECT_EQ(result.outcome, MissionResult::Outcome::Unfinished);
  EXPECT_EQ(result.shots, 0);
  EXPECT_NE(ExitCode(result), 0);
}

}  // namespace
}  // namespace qorvan
