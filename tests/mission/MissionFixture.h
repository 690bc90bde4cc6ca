#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "mission/GameHudEventListener.h"
#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/prefs/MemoryPreferences.h"
#include "progress/PrefsManager.h"
#include "scenes/GamePlayScene.h"

namespace qorvan {

// A level of `phases.size()` phases with the given enemies per phase, one cover per phase.
inline LevelDesign MakeLevel(int index, std::vector<int> enemiesPerPhase, int target) {
  LevelDesign d;
  d.index = index;
  d.taskProgression = target;
  for (size_t p = 0; p < enemiesPerPhase.size(); ++p) {
    d.route.push_back({{{0, 0, 5.0f * static_cast<float>(p + 1)}, 0, 0}, {{0, 1.6f, 0}, 0, 0}});
    d.coverPointsIndexes.push_back(static_cast<int>(p + 1));
    PhaseDesign phase;
    for (int e = 0; e < enemiesPerPhase[p]; ++e)
      phase.enemies.push_back({"Enemy", {{0, 0, 40}, 180, 0}, 100});
    d.phases.push_back(phase);
  }
  return d;
}

// Builds the gameplay scene in code for one level and steps it with a fixed frame time.
class MissionFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform::prefs::Preferences::SetCurrent(&prefs); }
  void TearDown() override { platform::prefs::Preferences::SetCurrent(nullptr); }

  void Start(const LevelDesign& level, bool storeLevel = true) {
    data.levelTable.Levels.assign(10, {});
    for (auto& l : data.levelTable.Levels) l.checkPoints.assign(4, checkPoints{});
    data.levels.clear();
    data.levels.push_back(level);
    // The level controller indexes its objects by level index: fill the ones before.
    for (int i = 0; i < level.index; ++i)
      data.levels.insert(data.levels.begin() + i, MakeLevel(i, {1}, 1));
    if (storeLevel) PrefsManager::SetCurrentLevel(level.index);
    engine.RegisterScene(kGamePlayScene,
                         [this](platform::engine::Scene& s) { BuildGamePlayScene(s, data); });
    engine.LoadScene(kGamePlayScene);
    Run(0.1f);
    if (pickSniper) hub().gameHudEventListener->gunState = GameHudEventListener::Sniper;
  }

  void Run(float seconds, float frame = 1.0f / 60.0f) {
    const float end = platform::engine::Time::unscaledTime() + seconds;
    while (platform::engine::Time::unscaledTime() < end - 1e-4f) engine.Step(frame);
  }

  ReferenceManager& hub() { return *ReferenceManager::Instance; }
  LevelScript& script() { return *ReferenceManager::LevelScript; }
  MainCanvasManager& canvas() { return *hub().mainCanvasManager; }

  // The HUD picks the pistol on most levels, and a pistol's finishing kill hands the mission to
  // the pistol camera. Tests of the kill rules count with the sniper, whose last kill schedules
  // the end panel; tests of the HUD's own choice turn this off before Start.
  bool pickSniper = true;

  platform::prefs::MemoryPreferences prefs;
  GameData data;
  platform::engine::Engine engine;
};

}  // namespace qorvan
