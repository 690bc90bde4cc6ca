/*
 * Plays a run of missions through PlayCampaign in a throwaway player folder and reports speed and
 * peak memory. The game data is loaded once; each iteration then empties the folder, opens the
 * stores on it and installs them as current before play starts. A callback watches the progress
 * lines to sample memory part-way, and a second sample follows the campaign, so the growth between
 * the two can be worked out.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/HeadlessRun.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/sdk/ads/LocalAdServices.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "platform/sdk/analytics/LocalDesignAnalytics.h"
#include "platform/sdk/analytics/LocalEventAnalytics.h"
#include "platform/sdk/analytics/LocalRevenueAttribution.h"
#include "scenes/GameData.h"

namespace qorvan {
namespace {

namespace fs = std::filesystem;

std::string ShippedData() {
  const char* env = std::getenv("QORVAN_DATA");
  return env ? env : QORVAN_BENCH_DATA;
}

// The process's peak resident memory so far, in KiB.
long PeakRssKib() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  // Each turn reads a line's first word and drops the rest, so a line such as VmHWM: 51200 kB
  // gives 51200. A missing file or entry gives -1.
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 12, '\n');
  }
  return -1;
}

// A long session as a player lives it: 100 missions from the splash through every screen, with
// the real store, journals and test ads of a player's folder. Peak memory after 10 missions and
// after 100 shows whether anything is left behind per mission (goal: within 10%).
void BM_Campaign100(benchmark::State& state) {
  auto data = LoadGameData(ShippedData());
  if (!data) {
    state.SkipWithError(data.error().Text().c_str());
    return;
  }
  const fs::path dir =
      fs::temp_directory_path() / ("qorvan_bench_campaign_" + std::to_string(::getpid()));
  const int missions = static_cast<int>(state.range(0));
  long peakAt10 = 0, peakAtEnd = 0;
  double seconds = 0;
  int played = 0;
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::prefs::SqlitePreferences prefs(dir / "prefs.sqlite");
    platform::prefs::Preferences::SetCurrent(&prefs);
    platform::sdk::LocalAnalyticsSettings analytics;
    analytics.dataDir = dir;
    analytics.shippedRemoteConfig = fs::path(data->folder) / "remote_config.json";
    platform::sdk::LocalEventAnalytics events(analytics);
    platform::sdk::LocalDesignAnalytics design(analytics);
    platform::sdk::LocalRevenueAttribution attribution(analytics);
    // Declared after the three services it points to, so it is destroyed before them.
    platform::sdk::AnalyticsServices::Scope scope(&events, &design, &attribution);
    platform::sdk::LocalAdServices ads(data->ads.local, [] {
      return static_cast<double>(platform::engine::Time::unscaledTime());
    });

    CampaignSettings settings = CampaignSettings();
    settings.missions = missions;
    settings.seed = 3;
    // The slash matters: without it a line starting with campaign 100/ would match too and
    // overwrite the sample.
    const std::string tenth = "campaign 10/";
    CampaignResult result;
    const auto start = std::chrono::steady_clock::now();
    PlayCampaign(
        data.value(), settings,
        [&](const std::string& line) {
          if (line.rfind(tenth, 0) == 0) peakAt10 = PeakRssKib();
        },
        result);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    played += result.missions;
    peakAtEnd = PeakRssKib();
    // prefs is destroyed at the end of this iteration, so the global pointer to it is cleared
    // first.
    platform::prefs::Preferences::SetCurrent(nullptr);
    if (result.missions != missions) state.SkipWithError("the campaign did not finish");
  }
  fs::remove_all(dir);
  state.counters["missions_per_s"] = played / seconds;
  state.counters["peak_rss_kib_at_10"] = static_cast<double>(peakAt10);
  state.counters["peak_rss_kib_at_end"] = static_cast<double>(peakAtEnd);
  // A rise from 200000 to 210000 KiB gives 5. With no sample at 10, or a failed one (-1), it
  // reports 0.
  state.counters["growth_pct"] =
      peakAt10 > 0 ? 100.0 * static_cast<double>(peakAtEnd - peakAt10) / peakAt10 : 0;
}
// One iteration only: the peak does not fall when memory is freed, so a second campaign would
// start from the first one's peak.
BENCHMARK(BM_Campaign100)->Arg(100)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace qorvan
