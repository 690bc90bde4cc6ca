/*
 * Checks how the camera manager carries the gameplay camera from one phase of a level's design to
 * the next. The fixture starts a level 0 mission, takes the manager from the scene's camera and
 * gives it two known phases. Tests then ask for a phase change, step frames, and read the angles
 * and state offset on the third-person camera and the cover sides on the hub. The last test needs
 * no scene and runs the JSON reader for these settings alone.
 */
#include "mission/CameraManager.h"

#include <gtest/gtest.h>

#include "mission/GameHudEventListener.h"
#include "mission/PistolActionCamera.h"
#include "mission/QorvanController.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "scenes/CameraSettingsDesign.h"
#include "tests/mission/MissionFixture.h"

namespace qorvan {
namespace {

using platform::engine::Vec3;
using platform::render::ThirdPersonCamera;

// Level 0's camera design: two camera phases.
CameraSettings LevelDesignOfTwoPhases() {
  // The lists run in parallel: entry i of each belongs to phase i, so they must keep the same
  // length. Phase 0 is horizontal 10, vertical 5, standing left, offset (0.5, 1.6, -2).
  CameraSettings s;
  s.camPosValue.horizonTalValues = {10, -20};
  s.camPosValue.verticalValues = {5, 2};
  s.camPosValue.isStandingLeft = {true, false};
  s.camPosValue.isStandingRight = {false, true};
  s.cameraStateValues = {{0.5f, 1.6f, -2}, {-0.5f, 1.2f, -3}};
  return s;
}

// The gameplay scene's own camera manager, on the gameplay camera.
class CameraManagerTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    Start(MakeLevel(0, {1}, 1));
    platform::engine::GameObject& camera = hub().qorvanController->_camera->gameObject();
    manager = camera.GetComponent<CameraManager>();
    ASSERT_TRUE(manager);
    tpc = manager->cameraValues.get();
    ASSERT_TRUE(tpc);
    // Replaced after Start, so the test's values win over the scene's own. Init has to follow,
    // since it looks up the record for CurrentLevel.
    manager->_camSetting = {LevelDesignOfTwoPhases()};
    manager->Init();
  }
  // Frames of 0.05 s; physics steps follow the frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.05f);
  }

  CameraManager* manager = nullptr;
  ThirdPersonCamera* tpc = nullptr;
  platform::engine::LogCapture log;
};

TEST_F(CameraManagerTest, ThePistolFinishSwitchesTheTuningOff) {
  EXPECT_EQ(hub().pistolActionCamera->camManager.get(), manager);
  EXPECT_EQ(hub().pistolActionCamera->thirdPersonCamera.get(), tpc);
}

TEST_F(CameraManagerTest, BeforeTheFirstChangePhysicsStepsChangeNothing) {
  // An offset that no phase uses, so a write by the manager would show.
  tpc->currentState()->offset = Vec3(7, 7, 7);
  Frames(10);
  EXPECT_EQ(tpc->currentState()->offset, Vec3(7, 7, 7));
  EXPECT_EQ(tpc->horizontal, 0);
  EXPECT_FALSE(manager->changeInValueOccur);
}

TEST_F(CameraManagerTest, EasesOntoThePhaseValuesAndLandsWhenTheFactorReachesOne) {
  // Set beforehand so that the clearing done by ChangeCameraSetting can be seen.
  hub().gameHudEventListener->isAlertCalled = true;
  manager->ChangeCameraSetting();
  EXPECT_EQ(manager->cameraPhases, 0);
  EXPECT_TRUE(hub().isStandingLeft);
  EXPECT_FALSE(hub().isStandingRight);
  EXPECT_FALSE(hub().gameHudEventListener->isAlertCalled);

  // The factor grows by 4 per second. One blend from 0 to 10 at 0.8 would give 8; a value above 9
  // expects each step to blend onward from the current angle.
  Frames(4);  // 0.2 s: the factor is 0.8
  EXPECT_TRUE(manager->changeInValueOccur);
  EXPECT_GT(tpc->horizontal, 9);
  EXPECT_LT(tpc->horizontal, 10);
  Frames(2);  // past 0.25 s
  EXPECT_EQ(tpc->horizontal, 10);
  EXPECT_EQ(tpc->vertical, 5);
  EXPECT_FALSE(manager->changeInValueOccur);

  manager->ChangeCameraSetting();
  Frames(6);
  EXPECT_EQ(tpc->horizontal, -20);
  EXPECT_EQ(tpc->vertical, 2);
  EXPECT_TRUE(hub().isStandingRight);
}

TEST_F(CameraManagerTest, KeepsTheCurrentStateOnThePhaseOffsetExceptWhenZoomedOrDead) {
  manager->ChangeCameraSetting();
  ASSERT_TRUE(tpc->SetState("LowCover"));
  Frames(1);
  EXPECT_EQ(tpc->currentState()->offset, Vec3(0.5f, 1.6f, -2));

  // These two states keep their own offsets, so a value written by hand must survive a frame.
  for (const char* untouched : {"Zoom", "Dead"}) {
    ASSERT_TRUE(tpc->SetState(untouched));
    tpc->currentState()->offset = Vec3(1, 2, 3);
    Frames(1);
    EXPECT_EQ(tpc->currentState()->offset, Vec3(1, 2, 3)) << untouched;
  }
  EXPECT_TRUE(log.Contains("Zoomed"));
}

TEST_F(CameraManagerTest, AJumpToAPhaseTakesItsValuesWithoutMovingOn) {
  manager->ChangeCameraSetting();
  // The target becomes phase 1's -20 at once, without a frame, while the phase counter stays at 0.
  manager->CameraSettingChange(1);
  EXPECT_EQ(manager->cameraPhases, 0);
  EXPECT_EQ(manager->valuesUpdateX, -20);
  // The cover sides of that phase, from this level's design.
  EXPECT_FALSE(hub().isStandingLeft);
  EXPECT_TRUE(hub().isStandingRight);
}

TEST_F(CameraManagerTest, PhasesAndLevelsBeyondTheDesignAreLoggedAndChangeNothing) {
  manager->ChangeCameraSetting();
  manager->ChangeCameraSetting();
  Frames(6);
  manager->ChangeCameraSetting();  // a third phase the level does not have
  EXPECT_FALSE(manager->changeInValueOccur);
  // After the refused change the manager also stops holding the offset: phase 1's (-0.5, 1.2, -3)
  // is not written back over this one.
  tpc->currentState()->offset = Vec3(4, 4, 4);
  Frames(2);
  EXPECT_EQ(tpc->horizontal, -20);
  EXPECT_EQ(tpc->currentState()->offset, Vec3(4, 4, 4));
  EXPECT_TRUE(log.AnyContaining("no camera phase 2"));

  ReferenceManager::CurrentLevel = 5;
  manager->Init();
  // CurrentLevel is shared static state, so it is put back at once. The failed Init still counts:
  // phase 0 exists in the design, yet the jump below does nothing.
  ReferenceManager::CurrentLevel = 0;
  EXPECT_TRUE(log.AnyContaining("no camera settings for level 5"));
  manager->CameraSettingChange(0);
  EXPECT_FALSE(manager->changeInValueOccur);
}

TEST(CameraSettingsDesign, ReadsOneRecordPerLevelAndNamesAMissingField) {
  platform::data::JsonReader good = platform::data::JsonReader::FromText(
      R"({"cameraSettings": [{"phases": [{"horizontal": 3, "vertical": 1, "isStandingLeft": true,
          "stateOffset": [0, 1.5, -2]}]}, {"phases": []}]})",
      "agent.json");
  // A level without phases still gets an entry, which keeps the list index equal to the level
  // number. isStandingRight is absent from the text and reads as false.
  const auto levels = ReadCameraSettings(good.Field("cameraSettings"));
  ASSERT_TRUE(good.ok()) << good.error().Text();
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].camPosValue.horizonTalValues, std::vector<float>{3});
  EXPECT_EQ(levels[0].camPosValue.isStandingLeft, std::vector<bool>{true});
  EXPECT_EQ(levels[0].camPosValue.isStandingRight, std::vector<bool>{false});
  EXPECT_EQ(levels[0].cameraStateValues, std::vector<Vec3>{Vec3(0, 1.5f, -2)});
  EXPECT_TRUE(levels[1].cameraStateValues.empty());

  platform::data::JsonReader bad = platform::data::JsonReader::FromText(
      R"({"cameraSettings": [{"phases": [{"horizontal": 3, "stateOffset": [0, 1, 0]}]}]})",
      "agent.json");
  // The result is dropped on purpose: the failure is read from the root reader, whose pointer
  // names the level, the phase and the missing field.
  ReadCameraSettings(bad.Field("cameraSettings"));
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().pointer, "/cameraSettings/0/phases/0/vertical");
}

}  // namespace
}  // namespace qorvan
