#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "bench/common/AllocationCounter.h"
#include "mission/AttackState.h"
#include "mission/ReferenceManager.h"
#include "mission/StateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxShape.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "progress/PrefsManager.h"
#include "scenes/GamePlayScene.h"

namespace qorvan {
namespace {

// Level 0 with one phase of `count` soldiers spread on a line 40 m ahead of the agent, each with
// two wander points and a cover point; the alarm has sent them all to their covers, where they
// shoot and reload.
struct Battle {
  explicit Battle(int count) {
    platform::engine::Log::SetConsole(false);
    if (!std::getenv("QORVAN_DATA")) setenv("QORVAN_DATA", QORVAN_BENCH_DATA, 0);
    platform::prefs::Preferences::SetCurrent(&prefs);
    data.levelTable.Levels.assign(10, {});
    for (auto& l : data.levelTable.Levels) l.checkPoints.assign(4, checkPoints{});
    LevelDesign level;
    level.taskProgression = count;
    level.route.push_back({{{0, 0, 5}, 0, 0}, {{0, 1.6f, 0}, 0, 0}});
    level.coverPointsIndexes.push_back(1);
    PhaseDesign phase;
    for (int i = 0; i < count; ++i) {
      const int fromMiddle = i - count / 2;
      const float x = static_cast<float>(fromMiddle) * 2.5f;
      EnemyDesign e("Soldier " + std::to_string(i), {{x, 0, 40}, 180, 0}, 100);
      e.timeToExitIdle = 0.5f;
      e.wanderPoints = {{x + 1, 0, 40}, {x - 1, 0, 41}};
      e.coverPoints = {{x, 0, 32}};
      e.magazineSize = 10;
      e.reloadTime = 2;
      phase.enemies.push_back(e);
    }
    level.phases.push_back(phase);
    data.levels.push_back(level);
    PrefsManager::SetCurrentLevel(0);
    HeadlessSounds(engine, false);  // as the game's headless run hears them: kept in no list
    engine.RegisterScene(kGamePlayScene,
                         [this](platform::engine::Scene& s) { BuildGamePlayScene(s, data); });
    engine.LoadScene(kGamePlayScene);
    platform::engine::GameObject& ground = engine.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<platform::physics::BoxShape>(platform::engine::Vec3(120, 1, 120)).isStatic =
        true;
    engine.System<platform::navigation::NavigationWorld>().Build();
    Frames(2.0f);
    ReferenceManager::Instance->Alarm.Invoke();
    Frames(15.0f);
  }
  ~Battle() { platform::prefs::Preferences::SetCurrent(nullptr); }

  void Frames(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  // The order of these members matters: the engine is destroyed first, while the data its scene
  // was built from and the preferences still exist.
  platform::prefs::MemoryPreferences prefs;
  GameData data;
  platform::engine::Engine engine;
};

// One frame of the gameplay scene with `count` soldiers fighting from their covers.
void BM_SoldiersAtTheirCovers(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  long frames = 0;
  long allocations = 0;  // the frames' own: the benchmark's loop allocates at its ends
  for (auto _ : state) {
    const long before = bench::AllocationCount();
    battle.engine.Step(Battle::kFrame);
    allocations += bench::AllocationCount() - before;
    ++frames;
  }
  std::vector<StateManager*> soldiers;
  battle.engine.FindObjectsOfType(soldiers);
  int attacking = 0;
  for (const StateManager* s : soldiers)
    attacking += s->currentState.get() == static_cast<State*>(s->attackState.get());
  state.counters["attacking"] = attacking;
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SoldiersAtTheirCovers)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qorvan
