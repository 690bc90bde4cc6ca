#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "progress/PrefsManager.h"

namespace qorvan {
namespace {

// Told only its data folder, a headless run reads everything from there, the animation
// controllers included, whatever $QORVAN_DATA or the working folder hold.
TEST(GameRun, AHeadlessMissionReadsEverythingFromItsDataFolder) {
  const char* shipped = std::getenv("QORVAN_DATA");
  auto data = LoadGameData(shipped ? shipped : "data");
  ASSERT_TRUE(data.ok()) << data.error().Text();
  const std::string saved = shipped ? shipped : "";
  setenv("QORVAN_DATA", "/nonexistent/qorvan-data", 1);
  platform::prefs::MemoryPreferences prefs;
  platform::prefs::Preferences::SetCurrent(&prefs);
  MissionSettings settings;
  settings.until = 2;
  std::vector<std::string> unread;
  PlayMission(data.value(), settings, [&](const std::string& line) {
    if (line.find("cannot be read") != std::string::npos) unread.push_back(line);
  });
  platform::prefs::Preferences::SetCurrent(nullptr);
  if (shipped)
    setenv("QORVAN_DATA", saved.c_str(), 1);
  else
    unsetenv("QORVAN_DATA");
  EXPECT_TRUE(unread.empty()) << unread.front();
}

// A player hears the mission: its music, the gun switch, the shots, the groans and the win
// jingle, each traced as "sound <name>".
TEST(GameRun, ATracedHeadlessMissionPlaysItsSounds) {
  const char* shipped = std::getenv("QORVAN_DATA");
  auto data = LoadGameData(shipped ? shipped : "data");
  ASSERT_TRUE(data.ok()) << data.error().Text();
  platform::prefs::MemoryPreferences prefs;
  platform::prefs::Preferences::SetCurrent(&prefs);
  MissionSettings settings;
  settings.level = 2;
  settings.autoplay = true;
  settings.until = 120;
  settings.traceSound = true;
  std::vector<std::string> sounds;
  const MissionResult result = PlayMission(data.value(), settings, [&](const std::string& line) {
    if (const auto at = line.find("] sound "); at != std::string::npos)
      sounds.push_back(line.substr(at + 8));
  });
  platform::prefs::Preferences::SetCurrent(nullptr);
  EXPECT_EQ(result.outcome, MissionResult::Outcome::Won);
  auto played = [&](const std::string& prefix) {
    for (const std::string& s : sounds)
      if (s.rfind(prefix, 0) == 0) return true;
    return false;
  };
  for (const char* expected : {"GamePlayBgM", "GunSwitch", "sniper_fire", "shell", "reload",
                               "enemy_fire", "groan_", "Complete"})
    EXPECT_TRUE(played(expected)) << expected << " was not played";
}

}  // namespace
}  // namespace qorvan
