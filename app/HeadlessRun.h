#pragma once

#include <functional>
#include <string>

#include "app/Options.h"
#include "scenes/GameData.h"

namespace qorvan {

// How one mission played headless ended.
struct MissionResult {
  enum class Outcome { Won, Failed, Unfinished };
  int level = 0;
  Outcome outcome = Outcome::Unfinished;
  float gameTime = 0;  // seconds of game time until the end panel, or until the run stopped
  int shots = 0;
  int kills = 0;
  long frames = 0;
};

struct MissionSettings {
  int level = 0;
  bool autoplay = false;
  float until = 30;  // seconds of game time at most
  unsigned seed = 1;
  bool showAnalytics = false;
};

// Receives each plain output line, without its line end.
using LineSink = std::function<void(const std::string&)>;

// Plays the "GamePlay" scene on one level with no window at a fixed 60 Hz, with the autoplay bot
// at the controls if asked, until the mission shows its end panel or the game time runs out. Each
// game event worth seeing goes to `print` (which may be empty) as a timestamped line. The level
// is written through PrefsManager first, into the current preferences store.
MissionResult PlayMission(const GameData& data, const MissionSettings& settings,
                          const LineSink& print);

// "level 3: won in 41.20 s of game time, 6 shots, 4 kills".
std::string SummaryLine(const MissionResult& result);
// 0 for a win; 3 for a failed mission; 4 when the time ran out first.
int ExitCode(const MissionResult& result);

// The command line's headless run: one mission, its lines and summary on stdout. Returns the
// program's exit code.
int RunHeadless(const Options& options, const GameData& data);

}  // namespace qorvan
