#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AiView.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#ifdef QORVAN_HAS_WINDOW
#include "app/WindowRun.h"
#endif
#include "platform/engine/Log.h"
#include "platform/engine/LogFile.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/sdk/ads/LocalAdServices.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "platform/sdk/analytics/LocalDesignAnalytics.h"
#include "platform/sdk/analytics/LocalEventAnalytics.h"
#include "platform/sdk/analytics/LocalRevenueAttribution.h"
#include "platform/sdk/system/LocalSystemServices.h"
#include "progress/GameSettings.h"
#include "progress/PrefsManager.h"
#include "scenes/GameData.h"
#include "services/ads/AdsSettings.h"
#include "services/connectivity/ConnectivitySettings.h"

#ifndef QORVAN_SOURCE_DATA_DIR
#define QORVAN_SOURCE_DATA_DIR "data"
#endif

namespace {

// The designer data: --data, else $QORVAN_DATA, else the data/ folder this build came from.
std::string DesignerDataFolder(const qorvan::Options& options) {
  if (!options.dataFolder.empty()) return options.dataFolder;
  if (const char* env = std::getenv("QORVAN_DATA"); env && *env) return env;
  return QORVAN_SOURCE_DATA_DIR;
}

#ifndef QORVAN_HAS_WINDOW
// This program leaves the window's libraries out so that headless runs start fast; a run that
// needs the window becomes the window program installed beside it, with the same arguments.
int HandOverToWindow(char** argv) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path window =
      (ec ? std::filesystem::path(argv[0]).parent_path() : self.parent_path()) /
      QORVAN_WINDOW_PROGRAM;
  argv[0] = const_cast<char*>(window.c_str());
  execv(window.c_str(), argv);
  std::fprintf(stderr,
               "qorvan: this build has no window (%s is missing: SDL2, OpenGL or Dear ImGui were "
               "missing when it was configured; scripts/install-deps installs them); run with "
               "--headless\n",
               window.c_str());
  return 2;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  using namespace qorvan;
  Options options;
  if (auto error = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
    std::fprintf(stderr, "qorvan: %s\n%s", error->c_str(), UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (auto error = CheckOptionPaths(options)) {
    std::fprintf(stderr, "qorvan: %s\n", error->c_str());
    return 2;
  }
#ifndef QORVAN_HAS_WINDOW
  if (!options.headless) return HandOverToWindow(argv);
#endif
  platform::engine::Random::Seed(options.seed);
  if (options.traceAi) StartAiTrace();

  const std::string dataFolder = DesignerDataFolder(options);
  auto data = LoadGameData(dataFolder);
  if (!data) {
    std::fprintf(stderr, "qorvan: cannot load the game data: %s\n", data.error().Text().c_str());
    return 1;
  }
  data->settings.Apply();

  const std::filesystem::path userFolder = options.userFolder.empty()
                                               ? platform::prefs::DefaultDataDir()
                                               : std::filesystem::path(options.userFolder);
  std::error_code ec;
  std::filesystem::create_directories(userFolder, ec);
  // Taken before anything in the folder is opened, and held until the program ends.
  const platform::prefs::DataDirLock folderLock(userFolder);
  if (folderLock.state() == platform::prefs::DataDirLock::State::HeldByOther) {
    const std::string holder =
        folderLock.detail().empty() ? "" : " (process " + folderLock.detail() + ")";
    std::fprintf(stderr,
                 "qorvan: another copy of the game%s is already using the data folder \"%s\"; "
                 "close it first, or give this one its own --data-dir\n",
                 holder.c_str(), userFolder.c_str());
    return 2;
  }
  if (folderLock.state() == platform::prefs::DataDirLock::State::Unavailable) {
    platform::engine::Log::Warning("The data folder \"" + userFolder.string() +
                                   "\" cannot be locked (" + folderLock.detail() +
                                   "); a second copy of the game on it would not be stopped");
  }
  platform::engine::LogFile logFile(userFolder);
  options.userFolder = userFolder.string();
  platform::prefs::SqlitePreferences prefs(userFolder / "prefs.sqlite");
  platform::prefs::Preferences::SetCurrent(&prefs);
  if (options.level) PrefsManager::SetCurrentLevel(*options.level);

  // The analytics services write their journals into the player's folder.
  platform::sdk::LocalAnalyticsSettings analyticsSettings;
  analyticsSettings.dataDir = userFolder;
  analyticsSettings.shippedRemoteConfig = std::filesystem::path(dataFolder) / "remote_config.json";
  platform::sdk::LocalEventAnalytics events(analyticsSettings);
  platform::sdk::LocalDesignAnalytics design(analyticsSettings);
  platform::sdk::LocalRevenueAttribution attribution(analyticsSettings);
  platform::sdk::AnalyticsServices::Scope analytics(&events, &design, &attribution);

  // The ad objects take their ad units from data/ads.json; the local ad SDKs serve test ads.
  AdsSettings::Install(data->ads);
  // A headless run times its ads on the game's unscaled clock: the same frames every run.
  platform::sdk::LocalAdSchedule::Clock adClock;
  if (options.headless)
    adClock = [] { return static_cast<double>(platform::engine::Time::unscaledTime()); };
  platform::sdk::LocalAdServices ads(data->ads.local, adClock);

  // Reachability, ping, web pages, toasts and the store review as this machine offers them. A
  // headless run has nobody at the screen: it keeps the stand-ins, so no no-internet panel gets
  // in the bot's way and no browser opens.
  ConnectivitySettings::Install(data->connectivity);
  std::optional<platform::sdk::LocalSystemServices> system;
  if (!options.headless) system.emplace();

#ifdef QORVAN_HAS_WINDOW
  if (!options.headless) return RunWindow(options, data.value(), dataFolder);
#endif
  return RunHeadless(options, data.value());
}
