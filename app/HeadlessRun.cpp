#include "app/HeadlessRun.h"

#include <cstdio>
#include <string>

#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "scenes/GamePlayScene.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;
using platform::engine::LogLevel;
using platform::engine::LogLine;
using platform::engine::Time;

namespace {

constexpr const char* kPanelNames[] = {
    "WinPanel",         "FailPanel",         "PausePanel", "MainController",
    "ProgressionPanel", "RunningStatePanel", "EmptyState", "RateUs"};

void Print(const std::string& text) {
  std::printf("[%7.2f] %s\n", Time::time(), text.c_str());
}

// The analytics manager's debug prints start with the service they went to.
bool IsAnalyticsLine(const std::string& text) {
  return text.rfind("FB_", 0) == 0 || text.rfind("GA_", 0) == 0;
}

}  // namespace

int RunHeadless(const Options& options, const GameData& data) {
  Engine engine;
  engine.RegisterScene(kGamePlayScene,
                       [&data](platform::engine::Scene& s) { BuildGamePlayScene(s, data); });

  Log::SetConsole(false);
  const int sink = Log::AddSink([&options](const LogLine& line) {
    if (line.level == LogLevel::Info) {
      if (options.showAnalytics || !IsAnalyticsLine(line.text)) Print(line.text);
    } else
      std::fprintf(stderr, "[%7.2f] %s: %s\n", Time::time(),
                   line.level == LogLevel::Error ? "error" : "warning", line.text.c_str());
  });

  engine.LoadScene(kGamePlayScene);
  int shownPanel = -1;
  const float frame = 1.0f / 60.0f;
  while (Time::time() < options.until) {
    engine.Step(frame);
    const ReferenceManager* hub = ReferenceManager::Instance;
    const MainCanvasManager* panels = hub ? hub->mainCanvasManager.get() : nullptr;
    if (panels && panels->CurrentState != shownPanel) {
      shownPanel = panels->CurrentState;
      const bool known = shownPanel >= 0 && shownPanel < 8;
      Print(std::string("panel ") + (known ? kPanelNames[shownPanel] : "?"));
    }
    // A paused game stops game time; the headless run ends on real time as well.
    if (Time::unscaledTime() > options.until * 10 + 60) break;
  }
  Print("run ended");
  Log::RemoveSink(sink);
  Log::SetConsole(true);
  return 0;
}

}  // namespace qorvan
