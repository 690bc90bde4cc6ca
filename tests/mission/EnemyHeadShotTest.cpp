#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace qorvan
