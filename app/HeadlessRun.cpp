#include "app/HeadlessRun.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/GameRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameScenes.h"
#include "scenes/SplashScene.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;
using platform::engine::LogLevel;
using platform::engine::LogLine;
using platform::engine::Time;
using platform::ui::UiSystem;

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// An engine for a run nobody looks at: the game's systems and scenes, no drawing lists, and the
// sounds that start traced when asked.
void StartHeadlessEngine(Engine& engine, const GameData& data,
                         const std::filesystem::path& navigationCache, bool traceSound) {
  StartGameEngine(engine, data, navigationCache);
  engine.System<UiSystem>().SetPainted(false);
  HeadlessSounds(engine, traceSound);
  RegisterGameScenes(engine, data);
}

// Fixed 60 Hz frames from `scene` on, with `run` at the controls, until it says the run is over.
void Drive(Engine& engine, std::string_view scene, RunDriver& run) {
  engine.LoadScene(scene);
  do {
    run.BeforeFrame(engine);
    engine.Step(kHeadlessFrame);
  } while (run.AfterFrame(engine));
}

MissionResult PlayMissionOn(Engine& engine, const GameData& data, const MissionSettings& settings,
                            const LineSink& print) {
  StartHeadlessEngine(engine, data, settings.navigationCache, settings.traceSound);
  MissionRun run(settings, print);
  Drive(engine, kGamePlayScene, run);
  return run.result();
}

int PlayCampaignOn(Engine& engine, const GameData& data, const CampaignSettings& settings,
                   const LineSink& print, CampaignResult& result) {
  StartHeadlessEngine(engine, data, settings.navigationCache, false);
  CampaignRun run(settings, print);
  Drive(engine, kSplashScene, run);
  result = run.result();
  return CampaignExitCode(result);
}

// The world of the program's own run. When the run is over the process ends, and the operating
// system takes the whole heap back at once: destroying the world object by object first costs a
// tenth of a short mission and writes nothing (the store, journals and log belong to main and still
// close as it returns). Debug and sanitizer builds tear the world down as the tests' runs do, so
// that a fault or leak in teardown is still found.
class ProgramEngine {
 public:
#ifdef QORVAN_FULL_TEARDOWN
  Engine& get() {
    return engine_;
  }

 private:
  Engine engine_;
#else
  Engine& get() {
    return *engine_;
  }

 private:
  Engine* engine_ = new Engine;
#endif
};

int RunHeadlessScene(const Options& options, const GameData& data) {
  ProgramEngine program;
  Engine& engine = program.get();
  StartHeadlessEngine(engine, data, NavigationCacheOf(options), options.traceSound);
  int errors = 0;
  const int sink = Log::AddSink([&errors](const LogLine& line) {
    if (line.level == LogLevel::Error) ++errors;
  });
  const bool loaded = engine.LoadScene(options.scene);
  const float until = options.until ? *options.until : 30.0f;
  // A paused game stops game time; the real clock ends the run as well.
  while (loaded && Time::time() < until && Time::unscaledTime() < until * 10 + 60)
    engine.Step(kHeadlessFrame);
  Log::RemoveSink(sink);
  if (!loaded) {
    std::fprintf(stderr, "qorvan: there is no scene '%s'\n", options.scene.c_str());
    return 2;
  }
  std::printf("summary: scene %s: %.2f s of game time, now in %s, %d errors\n",
              options.scene.c_str(), Time::time(), engine.activeScene().name().c_str(), errors);
  std::fflush(stdout);
  return errors == 0 ? 0 : 1;
}

}  // namespace

MissionResult PlayMission(const GameData& data, const MissionSettings& settings,
                          const LineSink& print) {
  Engine engine;
  return PlayMissionOn(engine, data, settings, print);
}

int PlayCampaign(const GameData& data, const CampaignSettings& settings, const LineSink& print,
                 CampaignResult& result) {
  Engine engine;
  return PlayCampaignOn(engine, data, settings, print, result);
}

int RunHeadless(const Options& options, const GameData& data) {
  if (!options.campaign && !options.scene.empty() && options.scene != kGamePlayScene)
    return RunHeadlessScene(options, data);
  ProgramEngine program;
  if (options.campaign) {
    const CampaignSettings settings = CampaignSettingsOf(options, data);
    CampaignResult result;
    PlayCampaignOn(program.get(), data, settings, PrintLine, result);
    return ReportCampaign(result, settings);
  }
  return ReportMission(PlayMissionOn(program.get(), data, MissionSettingsOf(options), PrintLine));
}

}  // namespace qorvan
