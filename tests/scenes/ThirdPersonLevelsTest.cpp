#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mission/CameraManager.h"
#include "mission/ReferenceManager.h"
#include "mission/TovinMovement.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/ThirdPersonCamera.h"
#include "progress/PrefsManager.h"
#include "scenes/GameData.h"
#include "scenes/GamePlayScene.h"

namespace qorvan {
namespace {

std::string ShippedData() {
  const char* env = std::getenv("QORVAN_DATA");
  return env ? env : "data";
}

class ThirdPersonLevel : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { platform::prefs::Preferences::SetCurrent(&prefs); }
  void TearDown() override { platform::prefs::Preferences::SetCurrent(nullptr); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0f / 60.0f);
  }
  platform::prefs::MemoryPreferences prefs;
  platform::engine::Engine engine;
};

// The shipped level is played by the third-person agent, and the camera manager takes the
// level's record and steps one camera phase at each phase start: nothing is written to the
// camera before the first one, and every phase's offset is the one designed for it.
TEST_P(ThirdPersonLevel, CameraPhasesFollowThePhaseStarts) {
  const int level = GetParam();
  auto data = LoadGameData(ShippedData());
  ASSERT_TRUE(data.ok()) << data.error().Text();
  PrefsManager::SetCurrentLevel(level);
  engine.RegisterScene(kGamePlayScene,
                       [&](platform::engine::Scene& s) { BuildGamePlayScene(s, data.value()); });
  engine.LoadScene(kGamePlayScene);
  auto* manager = engine.FindObjectOfType<CameraManager>();
  ASSERT_NE(manager, nullptr);
  platform::render::ThirdPersonCamera& camera = *manager->cameraValues;
  ASSERT_NE(camera.currentState(), nullptr);
  const platform::engine::Vec3 untouched = camera.currentState()->offset;
  EXPECT_EQ(manager->cameraPhases, -1);
  // Frame by frame into the first phase: the camera phase moves with the mission's, and until
  // the first change no offset is written.
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    EXPECT_EQ(manager->cameraPhases, ReferenceManager::LevelPhase);
    if (manager->cameraPhases < 0) {
      EXPECT_EQ(camera.currentState()->offset, untouched);
    }
  }
  ASSERT_NE(engine.FindObjectOfType<TovinMovement>(), nullptr);

  const size_t phases = data->Level(level)->phases.size();
  for (size_t phase = 0; phase < phases; ++phase) {
    SCOPED_TRACE(phase);
    if (phase > 0) ReferenceManager::Instance->PhaseChanger();
    Frames(30);  // a later phase change waits 0.3 s
    EXPECT_EQ(ReferenceManager::LevelPhase, static_cast<int>(phase));
    EXPECT_EQ(manager->cameraPhases, static_cast<int>(phase));
    EXPECT_EQ(camera.currentState()->offset, manager->currentSettings.cameraStateValues[phase]);
    Frames(30);  // the orbit eases onto the phase's values
    EXPECT_FLOAT_EQ(camera.horizontal,
                    manager->currentSettings.camPosValue.horizonTalValues[phase]);
    EXPECT_FLOAT_EQ(camera.vertical, manager->currentSettings.camPosValue.verticalValues[phase]);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ThirdPersonLevel, ::testing::Values(2, 6, 8),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace qorvan
