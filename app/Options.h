#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qorvan {

// The program's command line.
struct Options {
  bool headless = false;
  bool autoplay = false;
  bool showAnalytics = false;
  bool traceAi = false;     // log every action node a brain-driven character enters
  bool traceSound = false;  // headless: log "sound <clip>" for every sound started
  bool help = false;
  std::string dataFolder;  // designer data (data/)
  std::string userFolder;  // preferences, journals, logs (--data-dir)
  // headless: seconds of game time at most (default 30, with --autoplay 600)
  std::optional<float> until;
  std::optional<int> level;
  // The scene to start in; empty: the window starts at "Splash", a headless run at "GamePlay".
  std::string scene;
  unsigned seed = 1;
  int campaign =
      0;  // with --autoplay: missions the bot plays from the splash on, 0 for one mission
  std::string screenshotFile;  // window: draw off screen and write this PNG, then exit
  float screenshotAt = 0;      // game seconds to run before the screenshot
  // with the screenshot: buttons clicked by name, in order, spread over the wait for it
  std::vector<std::string> clicks;
};

// Reads argv; returns an error text for an unknown option or a bad value.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out);
const char* UsageText();
// The paths the options name, against the file system: a --data that is no folder, a --data-dir
// that is a file or cannot be made, a --screenshot that cannot be written. Makes the --data-dir.
std::optional<std::string> CheckOptionPaths(const Options& options);

}  // namespace qorvan
