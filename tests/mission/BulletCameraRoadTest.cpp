#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "mission/ActionCamera.h"
#include "mission/BossAi.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "scenes/EnemyRig.h"
#include "tests/mission/AgentFixture.h"

namespace qorvan {
namespace {

class BulletCameraRoad : public AgentFixture {
 protected:
  // Frames until `done`, at most `seconds`.
  template <class Done>
  void FrameUntil(Done done, float seconds = 30) {
    for (float t = 0; t < seconds && !done(); t += kFrame) Frame();
  }
};

// The whole kill road: the agent's sniper shot at the last enemy, the bullet's flight in the
// scene's rig, the kill on impact and the kill report that completes the mission.
TEST_F(BulletCameraRoad, ASniperFinishingShotFliesTheBulletAndTheKillCompletesTheMission) {
  Settle(1);
  Target enemy = EnemyInSight();
  Fire();
  const ActionCamera& camera = *hub().actionCam;
  ASSERT_TRUE(camera.currentBullet);
  EXPECT_FALSE(enemy.manager->isDead);  // held still for the bullet
  EXPECT_FALSE(agent()._camera->enabled());
  FrameUntil([&] { return enemy.manager->isDead; });
  ASSERT_TRUE(enemy.manager->isDead);
  EXPECT_EQ(script().task, 1);
  Run(5);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::ProgressionPanel);
  EXPECT_FLOAT_EQ(platform::engine::Time::timeScale(), 1);
  EXPECT_TRUE(agent()._camera->enabled());
}

struct BossShot {
  const char* name;
  bool pistol;
  bool flies;
};

void PrintTo(const BossShot& c, std::ostream* os) {
  *os << c.name;
}

class BossShots : public BulletCameraRoad, public ::testing::WithParamInterface<BossShot> {};

TEST_P(BossShots, OnlyTheSniperSendsTheBulletAndItsImpactKillsTheBoss) {
  const BossShot& c = GetParam();
  Settle(1);
  qorvan::EnemyDesign design;
  design.kind = qorvan::EnemyDesign::Kind::Boss;
  design.pose.position = AheadOfCamera(10) - Vec3(0, 0.9f, 0);
  design.bossPath = {design.pose.position + Vec3(0, 0, 30)};
  design.walkingSpeed = 0.01f;
  BossAi& boss = *BuildBoss(engine.activeScene(), *script().enemiesObject[0], design, {}).boss;
  Frame();
  if (c.pistol) UsePistol();
  Fire();
  EXPECT_FALSE(agent().isZoomed);  // the scope is down either way
  const ActionCamera& camera = *hub().actionCam;
  EXPECT_EQ(static_cast<bool>(camera.currentBullet), c.flies);
  FrameUntil([&] { return boss.Dead; }, 20);
  EXPECT_EQ(boss.Dead, c.flies);
  EXPECT_EQ(boss.enabled(), !c.flies);  // frozen for the bullet, then dead
  if (!c.flies) {
    EXPECT_FLOAT_EQ(boss.anim->speed, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Guns, BossShots,
                         ::testing::Values(BossShot{"Pistol", true, false},
                                           BossShot{"Sniper", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan
