#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"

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

}  // namespace
}  // namespace qorvan
