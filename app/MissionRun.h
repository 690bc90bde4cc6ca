#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/MissionWatch.h"
#include "app/RunDriver.h"
#include "app/bot/AutoplayBot.h"

namespace qorvan::platform::engine {
class Engine;
}

namespace qorvan {

struct MissionSettings {
  int level = 0;
  bool autoplay = false;
  float until = 30;  // seconds of game time at most
  unsigned seed = 1;
  bool showAnalytics = false;
  bool traceSound = false;  // headless: the null back end logs each sound started
  // With the bot: after the mission it presses the end panels' buttons as a player would, and
  // the run ends when the menu has loaded (at most kEndPanelSeconds of real time later).
  bool throughEndPanels = true;
  std::filesystem::path navigationCache;  // where baked navigation meshes are kept; none if empty
};

// One mission of the "GamePlay" scene played and watched frame by frame, the same whether the
// frames come from a fixed clock (headless) or from the display (the window): the autoplay bot
// touches the screen before each frame when asked, and after it every game event worth seeing
// goes to `print` (which may be empty) as a timestamped line, the game's log included. Made
// before the scene loads: it seeds the random numbers and writes the level through PrefsManager
// into the current preferences store, so the scene starts on that level. While it lives the
// log goes to `print` instead of the console.
class MissionRun final : public RunDriver {
 public:
  MissionRun(const MissionSettings& settings, LineSink print);
  ~MissionRun();
  MissionRun(const MissionRun&) = delete;
  MissionRun& operator=(const MissionRun&) = delete;

  // Before each frame: the bot's touches and presses, if it plays.
  void BeforeFrame(platform::engine::Engine& engine) override;
  static constexpr float kEndPanelSeconds = 60;
  static constexpr float kEndPanelPressSeconds = 1.5f;  // a player's pause before each press

  // After each frame of `engine`; false once the run is over: one second of real time after
  // the end panel showed (its first lines come out), or with throughEndPanels once the menu
  // loaded; or when the game time ran out.
  bool AfterFrame(platform::engine::Engine& engine) override;

  // The result so far; the game time is the end panel's, or the time now.
  MissionResult result() const;

 private:
  MissionSettings settings_;
  LineSink print_;
  std::unique_ptr<MissionWatch> watch_;
  AutoplayBot bot_;
  MissionResult result_;
  static void PressEndPanel(platform::engine::Engine& engine);

  float endAt_ = -1;  // real time to stop at, once the end panel showed
  float nextPress_ = 0;
  int sink_ = 0;
};

// "level 3: won in 41.20 s of game time, 6 shots, 4 kills".
std::string SummaryLine(const MissionResult& result);
// 0 for a win; 3 for a failed mission; 4 when the time ran out first.
int ExitCode(const MissionResult& result);

}  // namespace qorvan
