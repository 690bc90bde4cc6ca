#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/HeadlessRun.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "scenes/GameData.h"

namespace qorvan {
namespace {

std::string ShippedData() {
  const char* env = std::getenv("QORVAN_DATA");
  return env ? env : QORVAN_BENCH_DATA;
}

// A whole mission played by the bot with no window: frames per second of wall time, and how many
// seconds of game time pass per second of wall time.
void BM_BotPlaysMission(benchmark::State& state) {
  platform::prefs::MemoryPreferences prefs;
  platform::prefs::Preferences::SetCurrent(&prefs);
  auto data = LoadGameData(ShippedData());
  if (!data) {
    state.SkipWithError(data.error().Text().c_str());
    return;
  }
  MissionSettings settings;
  settings.level = static_cast<int>(state.range(0));
  settings.autoplay = true;
  settings.until = 600;
  double frames = 0, gameSeconds = 0;
  int wins = 0;
  for (auto _ : state) {
    const MissionResult result = PlayMission(data.value(), settings, {});
    frames += static_cast<double>(result.frames);
    gameSeconds += result.gameTime;
    wins += result.outcome == MissionResult::Outcome::Won;
  }
  platform::prefs::Preferences::SetCurrent(nullptr);
  state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["wins"] = wins;
}
BENCHMARK(BM_BotPlaysMission)->Arg(0)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading and checking every designer file, as the program does at start: wall time, since the
// files are read side by side.
void BM_LoadGameData(benchmark::State& state) {
  for (auto _ : state) {
    auto data = LoadGameData(ShippedData());
    if (!data) {
      state.SkipWithError(data.error().Text().c_str());
      return;
    }
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qorvan
