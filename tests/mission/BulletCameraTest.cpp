/*
 * Launches the bullet camera at a soldier and follows it through the creep, the impact, the slow
 * motion and the return of the gameplay camera. Shoot builds the level and gives the hub's
 * ActionCamera its start, target and hit shape before IsPlay asks for the launch. FlyToImpact then
 * steps the engine until the BulletTravel reports its trigger, so it has to come after Shoot. The
 * pistol finish is started by a level completion instead, and the bullet skins are tried on a bare
 * engine with no scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "mission/ActionCamera.h"
#include "mission/BulletDetail.h"
#include "mission/BulletTravel.h"
#include "mission/PistolActionCamera.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxShape.h"
#include "platform/render/Camera.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/RenderShape.h"
#include "tests/mission/EnemyFixture.h"

namespace qorvan {
namespace {

using platform::engine::LogCapture;
using platform::engine::Time;
using platform::engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// The scene's own bullet camera, fired from a muzzle point at a soldier `distance` ahead.
class BulletCamera : public EnemyFixture {
 protected:
  // The time scale is static, so a test that ends in slow motion would hand its speed on to the
  // next test. It goes back to 1 before the fixture takes the scene down.
  void TearDown() override {
    Time::SetTimeScale(1);
    EnemyFixture::TearDown();
  }

  // Sets up one shot and runs the frame that launches it. The camera reads its start point, target
  // and hit shape from its fields, so they are filled in before IsPlay is set, and the single Step
  // lets it act on the request.
  void Shoot(float distance) {
    StartLevel(false, 1);
    // This is the fixture's small EnemyDesign, which hides qorvan::EnemyDesign inside the class.
    // The soldier differs from the defaults in its position alone.
    EnemyDesign far;
    far.position = {0, 0, distance};
    enemy = SpawnEnemy(far);
    GameObject& muzzle = engine.CreateObject("Muzzle");
    muzzle.transform().SetPosition({0, 0.9f, 0});
    camera().BulletStartPoint = &muzzle;
    camera().TargetPoint = {0, 0.9f, distance - 0.4f};  // on the body, where the ray met it
    camera().hitCol = enemy.body;
    ASSERT_TRUE(camera().CanLaunch());
    enemy.manager->OnActionCamShot();
    camera().lastEnemy = enemy.manager;
    camera().IsPlay = true;
    engine.Step(kFrame);
    ASSERT_TRUE(travel());
  }

  // Frames until the impact starts; false if it never does.
  bool FlyToImpact(float limitSeconds = 30) {
    // The limit is counted in steps of kFrame rather than read from the clock, so slow motion
    // can't stretch it: 30 s is about 1800 frames. The loop also ends as soon as the bullet
    // triggers.
    for (float t = 0; t < limitSeconds && !travel()->isTrigger; t += kFrame) engine.Step(kFrame);
    return travel()->isTrigger;
  }

  ActionCamera& camera() { return *hub().actionCam; }
  BulletTravel* travel() { return camera().bulletTravel.get(); }
  platform::render::Camera& gameplayCamera() { return *camera().MainCamera; }

  EnemyParts enemy;
};

// One flight: how far ahead the soldier stands, and the factor expected on the base speed of 5.
struct FlightCase {
  const char* name;
  float distance;
  float speedScale;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const FlightCase& c, std::ostream* os) {
  *os << c.name;
}

class BulletFlight : public BulletCamera, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(BulletFlight, CreepsThenCruisesAndReleasesTheCameraAtTheImpact) {
  const FlightCase& c = GetParam();
  Shoot(c.distance);
  BulletTravel& bullet = *travel();
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::EmptyState);
  EXPECT_FALSE(gameplayCamera().enabled());
  // Both limits scale alike with the distance: 5 for the short case, 10 for the one at 90.4.
  EXPECT_FLOAT_EQ(bullet.maxSpeed, 5 * c.speedScale);
  EXPECT_FLOAT_EQ(bullet.minSpeed, 5 * c.speedScale);
  // It flies to the hit shape's surface, the point nearest the shot's hit point.
  EXPECT_NEAR(bullet.hitPoint.z, c.distance - 0.4f, 0.02f);
  // The speed changes at a quarter of the way. A soldier at 20.4 is hit at 20, which gives 5; one
  // at 90.4 is hit at 90, which gives 22.5.
  EXPECT_NEAR(bullet.speedChangeDistance, 0.25f * (c.distance - 0.4f), 0.02f);

  const Vec3 start = bullet.transform().position();
  Run(0.9f, kFrame);
  EXPECT_LT(glm::distance(bullet.transform().position(), start), 0.1f);  // the creep

  ASSERT_TRUE(FlyToImpact());
  EXPECT_LE(bullet.fromDistance, 1.4f);
  EXPECT_GT(bullet.fromDistance, 0.4f);
  // Triggering lets the camera go as well, though it never came within the mask distance.
  EXPECT_TRUE(bullet.IsCameraSwitch);
  // The camera's holder is now a root of the scene, so the camera no longer hangs under the bullet
  // and stays where it was let go.
  EXPECT_EQ(bullet.cameraAnimator->transform().parent()->parent(), nullptr);
  EXPECT_EQ(bullet.cameraAnimator->GetInteger("State"), 2);
  EXPECT_FALSE(bullet.bulletModel->activeSelf());
  EXPECT_FALSE(camera().IsPlay);
  EXPECT_TRUE(enemy.manager->isDead);
  // Shoot starts the level with a target of 1, and this one kill is counted at the impact.
  EXPECT_EQ(script().task, 1);
}

// With the hit point 0.4 in front of the soldier, the two cases fly 20 and 90 units, one on each
// side of the point where the speed doubles.
INSTANTIATE_TEST_SUITE_P(Distances, BulletFlight,
                         ::testing::Values(FlightCase{"Short", 20.4f, 1},
                                           FlightCase{"NinetyUnits", 90.4f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletCamera, SlowMotionRampsOnRealTimeAndTheGameplayCameraReturnsTwoSecondsLater) {
  Shoot(10);
  ASSERT_TRUE(FlyToImpact());
  const float impact = Time::unscaledTime();
  // Steps on real time, because game time slows down during the ramps being measured. The slack of
  // 1e-4 keeps float rounding from adding a frame.
  auto runUntil = [&](float secondsAfterImpact) {
    while (Time::unscaledTime() - impact < secondsAfterImpact - 1e-4f) engine.Step(kFrame);
  };
  runUntil(0.2f);
  // Still on the way down at 0.2 s: below 0.6 but not yet at the floor of 0.2, which is reached by
  // 0.32 s.
  EXPECT_LT(Time::timeScale(), 0.6f);
  EXPECT_GT(Time::timeScale(), 0.2f);
  runUntil(0.32f);
  EXPECT_NEAR(Time::timeScale(), 0.2f, 0.01f);
  EXPECT_FALSE(gameplayCamera().enabled());
  runUntil(1.3f);
  EXPECT_GT(Time::timeScale(), 0.2f);
  EXPECT_LT(Time::timeScale(), 1);
  runUntil(2.4f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // About 1.4 s of game time passed in the ramps; the camera comes back at 2 s of it.
  EXPECT_FALSE(gameplayCamera().enabled());
  // From 2.4 s on the scale is 1 again, so the next 0.7 s of real time are also 0.7 s of game
  // time. Added to the 1.4 s or so from the ramps, that passes the 2 s the camera waits for.
  runUntil(3.1f);
  EXPECT_TRUE(gameplayCamera().enabled());
  EXPECT_FALSE(travel()
                   ->cameraAnimator->gameObject()
                   .GetComponent<platform::render::MotionBlur>()
                   ->enabled());
}

TEST_F(BulletCamera, SlowMotionLeavesAStoppedGameStoppedAndCutShortGivesTheSpeedBack) {
  Shoot(10);
  ASSERT_TRUE(FlyToImpact());
  Run(0.5f, kFrame);
  ASSERT_LT(Time::timeScale(), 0.3f);
  Time::SetTimeScale(0);  // a panel stops the game
  // Three seconds would outlast the whole ramp, so a ramp that wrote its own scale over the 0
  // would show here.
  Run(3, kFrame);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  Time::SetTimeScale(0.25f);  // and lets it go again: the ramp goes on from there
  Run(0.5f, kFrame);
  EXPECT_GT(Time::timeScale(), 0.25f);
  EXPECT_LT(Time::timeScale(), 1);
  // Switching the bullet off restores the speed at once; no frame is stepped before the check.
  travel()->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(BulletCamera, OneFlightPerSceneASecondRequestLaunchesNothing) {
  Shoot(10);
  ASSERT_TRUE(FlyToImpact());
  // Longer than the 3.1 s after which the gameplay camera is back, so the first flight is
  // completely over.
  Run(3.5f, kFrame);
  ASSERT_TRUE(gameplayCamera().enabled());
  EXPECT_FALSE(camera().CanLaunch());  // the agent's next shots are ordinary hits

  // A launch switches the canvas to EmptyState. Starting from another state makes a second launch
  // visible, and IsPlay is set by hand to get past the CanLaunch check.
  canvas().ChangeState(MainCanvasManager::MainController);
  const Vec3 at = travel()->transform().position();
  camera().IsPlay = true;
  Run(1, kFrame);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::MainController);
  EXPECT_TRUE(gameplayCamera().enabled());
  EXPECT_EQ(travel()->transform().position(), at);
}

TEST_F(BulletCamera, PistolFinishCompletesHalfASecondAfterArriving) {
  StartLevel(false, 1);
  // The gun state is set before the completion check, which is what starts the pistol camera. The
  // log capture is also in place by then, as the arrival is read from the log.
  hub().gameHudEventListener->gunState = GameHudEventListener::Pistol;
  PistolActionCamera& pistol = *hub().pistolActionCamera;
  LogCapture log;
  script().CheckLevelComplete();
  ASSERT_TRUE(pistol.enabled());
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::EmptyState);
  float arrived = -1;
  // A negative value means not yet arrived. The loop gives up after 20 s, and the assertion below
  // then fails instead of the test hanging.
  for (float t = 0; t < 20 && arrived < 0; t += 0.02f) {
    engine.Step(0.02f);
    if (log.Contains("ActionEnd")) arrived = Time::time();
  }
  ASSERT_GE(arrived, 0);
  EXPECT_LE(glm::distance(pistol.transform().localPosition(), pistol.endPosition), 0.2f);
  // The camera switches itself off on arrival, which also keeps "ActionEnd" to a single line in
  // the frames that follow.
  EXPECT_FALSE(pistol.enabled());
  while (Time::time() < arrived + 0.45f) engine.Step(0.02f);
  // 0.45 s and 0.55 s bracket the half second, leaving two and a half steps of 0.02 s on each side
  // for frame rounding.
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::EmptyState);
  while (Time::time() < arrived + 0.55f) engine.Step(0.02f);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::ProgressionPanel);
  EXPECT_EQ(log.Count("ActionEnd"), 1);
}

// Each parameter pairs a skin index with the main texture expected after it is applied.
class BulletSkin : public ::testing::TestWithParam<std::pair<int, const char*>> {};

TEST_P(BulletSkin, OnlyAValidIndexChangesTheTextures) {
  platform::engine::Engine engine;
  platform::engine::GameObject& o = engine.CreateObject("Bullet");
  auto& shape = o.AddComponent<platform::render::RenderShape>();
  shape.SetTexture("_MainTex", "plain");
  auto& detail = o.AddComponent<BulletDetail>();
  detail.material = &shape;
  // Two skins make 0 and 1 the valid indices. The cases -1 and 2 lie just outside on either side
  // and must leave "plain" in place.
  detail.skins = {{"brass", "brass_n"}, {"steel", "steel_n"}};
  detail.ApplySkin(GetParam().first);
  EXPECT_EQ(shape.GetTexture("_MainTex"), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Indices, BulletSkin,
                         ::testing::Values(std::pair{1, "steel"}, std::pair{-1, "plain"},
                                           std::pair{2, "plain"}));

}  // namespace
}  // namespace qorvan
