/*
 * Joins the command line, the designer data and the runs. StartGameEngine prepares an engine, the
 * next functions turn Options into the settings of a mission or campaign, and the report functions
 * print a result and hand back the exit code. The graphics level and the default mission come from
 * PrefsManager at the moment of the call, so the preferences store must be in place before then.
 */
#include "app/GameRun.h"

#include <cstdio>
#include <filesystem>

#include "platform/animation/AnimatorControllerLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/ui/UiSystem.h"
#include "progress/GunCatalogue.h"
#include "progress/PrefsManager.h"

namespace qorvan {

void StartGameEngine(platform::engine::Engine& engine, const GameData& data,
                     const std::filesystem::path& navigationCache) {
  // Left alone, the controllers would come from $QORVAN_DATA or ./data: not what the game was
  // told to play with.
  auto& animation = engine.System<platform::animation::AnimatorControllerLibrary>();
  animation.SetFolder(std::filesystem::path(data.folder) / "animation");
  for (const auto& controller : data.animation) animation.Add(controller);
  // Sources time their clips by these lengths, with or without a mixer that knows them.
  auto& audio = engine.System<platform::audio::AudioSystem>();
  if (data.clips)
    for (const auto& entry : data.clips->entries()) audio.SetClipLength(entry.name, entry.seconds);
  // The returned references are dropped here and on the next line: the calls are made only so that
  // the engine has both systems.
  engine.System<platform::input::InputSystem>();
  engine.System<platform::ui::UiSystem>();
  // The graphics level the player chose last time is the one the game starts with.
  engine.quality().SetLevel(PrefsManager::GetGameQuality());
  engine.System<platform::navigation::NavigationWorld>().SetCacheFolder(navigationCache);
}

std::filesystem::path NavigationCacheOf(const Options& options) {
  // Without this test an empty folder joined with "navmesh" would give the relative path
  // "navmesh", and the meshes would land in the working directory.
  if (options.userFolder.empty()) return {};
  return std::filesystem::path(options.userFolder) / "navmesh";
}

MissionSettings MissionSettingsOf(const Options& options) {
  MissionSettings settings;
  // The option is tested for being given, not for its value, so an explicit level 0 is kept and
  // does not fall back to the stored level.
  settings.level = options.level ? *options.level : PrefsManager::GetCurrentLevel();
  settings.autoplay = options.autoplay;
  // A given limit wins over both defaults: 45 with the bot stays 45 and is not raised to 600.
  settings.until = options.until ? *options.until : (options.autoplay ? 600.0f : 30.0f);
  settings.seed = options.seed;
  settings.showAnalytics = options.showAnalytics;
  settings.traceSound = options.traceSound;
  settings.navigationCache = NavigationCacheOf(options);
  return settings;
}

CampaignSettings CampaignSettingsOf(const Options& options, const GameData& data) {
  CampaignSettings settings;
  settings.missions = options.campaign;
  settings.seed = options.seed;
  settings.navigationCache = NavigationCacheOf(options);
  // With no limit given, the default that CampaignSettings carries stays in force; the 30 and 600
  // seconds of a single mission do not apply here.
  if (options.until) settings.missionLimit = *options.until;
  for (const GunProperties& g : data.guns.myGuns) settings.gunNames.push_back(g.gunName);
  for (const GunProperties& g : data.guns.myPistolGuns) settings.gunNames.push_back(g.gunName);
  return settings;
}

int ReportCampaign(const CampaignResult& result, const CampaignSettings& settings) {
  // A campaign that was not held up leaves stuckAt empty and gets only the summary line.
  if (!result.stuckAt.empty())
    std::printf("campaign: %s at %s\n",
                result.outcome == CampaignResult::Outcome::Stuck ? "stuck" : "mission unfinished",
                result.stuckAt.c_str());
  std::printf("%s\n", CampaignSummary(result, settings).c_str());
  std::fflush(stdout);
  return CampaignExitCode(result);
}

void HeadlessSounds(platform::engine::Engine& engine, bool trace) {
  // The cast gives null when the engine plays through another back end, and then nothing is
  // changed.
  if (auto* null = engine.System<platform::audio::AudioSystem>()
                       .backendAs<platform::audio::NullAudioBackend>()) {
    null->record = false;
    null->trace = trace;
  }
}

void PrintLine(const std::string& line) {
  // puts adds the line break itself, so the text must come without one.
  std::puts(line.c_str());
}

int ReportMission(const MissionResult& result) {
  std::printf("summary: %s\n", SummaryLine(result).c_str());
  // Output to a pipe is usually held in a buffer; flushing hands the summary over before the
  // caller starts to shut down.
  std::fflush(stdout);
  return ExitCode(result);
}

}  // namespace qorvan
