#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/GameRun.h"
#include "bench/common/AllocationCounter.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/shooter/CharacterHealth.h"
#include "progress/PrefsManager.h"
#include "scenes/GameData.h"
#include "scenes/GamePlayScene.h"

namespace qorvan {
namespace {

constexpr int kMissionLevel = 8;
constexpr int kBrainEnemies = 8;
constexpr float kFrame = 1.0f / 60.0f;

std::string ShippedData() {
  const char* env = std::getenv("QORVAN_DATA");
  return env ? env : QORVAN_BENCH_DATA;
}

// Level 8 as shipped, its first phase holding eight of its brain-run soldiers: the agent at its
// cover, every soldier fighting back (the agent cannot die here, so the fight never ends). One
// iteration is one game frame of the whole scene: brains, perception, characters, physics,
// navigation and the mission around them.
void BM_ThirdPersonMissionFrame(benchmark::State& run) {
  platform::prefs::MemoryPreferences prefs;
  platform::prefs::Preferences::SetCurrent(&prefs);
  auto loaded = LoadGameData(ShippedData());
  if (!loaded) {
    run.SkipWithError(loaded.error().Text().c_str());
    return;
  }
  GameData data = std::move(loaded.value());
  LevelDesign& level = data.levels[kMissionLevel];
  std::vector<EnemyDesign> soldiers;
  for (const PhaseDesign& phase : level.phases)
    for (const EnemyDesign& enemy : phase.enemies)
      if (!enemy.brain.empty()) soldiers.push_back(enemy);
  std::vector<EnemyDesign>& group = level.phases[0].enemies;
  group.clear();
  for (int i = 0; i < kBrainEnemies; ++i) {
    EnemyDesign enemy = soldiers[static_cast<size_t>(i) % soldiers.size()];
    enemy.name = "Soldier " + std::to_string(i);
    enemy.pose.position = {-10.5f + 3.0f * static_cast<float>(i), 0, 50 + 2.0f * (i % 3)};
    group.push_back(enemy);
  }
  PrefsManager::SetCurrentLevel(kMissionLevel);

  {
    platform::engine::Engine engine;
    HeadlessSounds(engine, false);  // as the game's headless run hears them: kept in no list
    engine.RegisterScene(kGamePlayScene,
                         [&data](platform::engine::Scene& s) { BuildGamePlayScene(s, data); });
    engine.LoadScene(kGamePlayScene);
    // The agent walks to its cover and the soldiers find it, take cover and start firing; the
    // first searches and reloads (which make their records once) come within this time too.
    for (int i = 0; i < 30 * 60; ++i) {
      engine.Step(kFrame);
      if (ReferenceManager* hub = ReferenceManager::Instance.get(); hub && hub->characterHealth)
        hub->characterHealth->IsTakingDamage = false;
    }

    // Counted round each frame only: the benchmark's own bookkeeping stays out of the figure.
    long frames = 0;
    long allocations = 0;
    for (auto _ : run) {
      const long before = bench::AllocationCount();
      engine.Step(kFrame);
      allocations += bench::AllocationCount() - before;
      ++frames;
    }
    run.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    run.counters["brain_enemies"] = kBrainEnemies;
  }
  platform::prefs::Preferences::SetCurrent(nullptr);
}
BENCHMARK(BM_ThirdPersonMissionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qorvan
