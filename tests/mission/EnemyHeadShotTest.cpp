#include <gtest/gtest.h>

#include <string>

#include "mission/ShotTargetRules.h"
#include "mission/StateManager.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"
#include "tests/mission/EnemyFixture.h"

namespace qorvan {
namespace {

struct ShotCase {
  const char* name;
  platform::engine::Vec3 from;
  float aimHeight;  // where on the soldier the shot aims, from its feet
  const char* tag;  // what the shot must hit first
};

class EnemyHeadShot : public EnemyFixture, public testing::WithParamInterface<ShotCase> {};

// A soldier 20 units away; shots as the agent takes them, from a cover, a roof or the ground,
// in front of the agent's stand-in.
TEST_P(EnemyHeadShot, AShotAtTheHeadHitsTheHeadAndOneAtTheBodyTheBody) {
  StartLevel();
  EnemyParts enemy = SpawnEnemy();
  Steps(2);
  const ShotCase& c = GetParam();
  const platform::engine::Vec3 aim =
      enemy.object->transform().position() + platform::engine::Vec3(0, c.aimHeight, 0);
  platform::physics::RaycastHit hit;
  ASSERT_TRUE(
      platform::physics::Physics::Raycast(c.from, glm::normalize(aim - c.from), 100, ~0u, hit));
  EXPECT_EQ(hit.object->tag(), c.tag);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, EnemyHeadShot,
    testing::Values(ShotCase{"head_from_cover", {0, 1.6f, 1}, 1.65f, "Head"},
                    ShotCase{"head_from_a_roof", {0, 8, 1}, 1.65f, "Head"},
                    ShotCase{"head_from_the_side", {6, 1.4f, 4}, 1.65f, "Head"},
                    ShotCase{"upper_head_from_below", {0, 0.5f, 1}, 1.72f, "Head"},
                    ShotCase{"chest", {0, 1.6f, 1}, 1.1f, "Enemies"},
                    ShotCase{"legs", {0, 1.6f, 1}, 0.4f, "Enemies"}),
    [](const testing::TestParamInfo<ShotCase>& info) { return info.param.name; });

struct DeathCase {
  const char* name;
  void (*kill)(StateManager&);
};

class DeadEnemy : public EnemyFixture, public testing::WithParamInterface<DeathCase> {};

// However the enemy died, it lies down: shots at where it stood pass it, and a shot that still
// reaches one of its shapes counts nothing and says so.
TEST_P(DeadEnemy, TakesNoMoreShots) {
  StartLevel();
  EnemyParts enemy = SpawnEnemy();
  Steps(2);
  GetParam().kill(*enemy.manager);
  Steps(2);
  const platform::engine::Vec3 from{0, 1.6f, 1};
  for (const float height : {1.65f, 1.1f, 0.4f}) {
    const auto aim = enemy.object->transform().position() + platform::engine::Vec3(0, height, 0);
    platform::physics::RaycastHit hit;
    if (platform::physics::Physics::Raycast(from, glm::normalize(aim - from), 100, ~0u, hit)) {
      EXPECT_TRUE(hit.object->tag() != "Head" && hit.object->tag() != "Enemies")
          << "a shot at " << height << " hit " << hit.object->name();
    }
  }
  platform::engine::LogCapture log;
  platform::physics::RaycastHit body;
  body.object = enemy.object;
  body.point = enemy.object->transform().position();
  ShotTargetRules::GameObjectRef blood;
  EXPECT_FALSE(ShotTargetRules::Enemies({body, true, nullptr, blood}));
  EXPECT_TRUE(log.AnyContaining("already dead, counts nothing"));
  EXPECT_EQ(blood.get(), nullptr) << "a dead body bleeds again";
}

INSTANTIATE_TEST_SUITE_P(
    Kills, DeadEnemy,
    testing::Values(DeathCase{"shot", [](StateManager& e) { e.Dead(); }},
                    DeathCase{"bullet_camera", [](StateManager& e) { e.OnActionBulletHit(); }}),
    [](const testing::TestParamInfo<DeathCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qorvan
