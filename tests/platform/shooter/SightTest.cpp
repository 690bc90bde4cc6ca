/*
 * Checks what an observer can see past a single wall, then the ray helpers and angle conversions
 * on their own. The table varies the point, the range and the cone while the scene stays the same,
 * so each row isolates one reason to see or not to see. Both tests run a frame after building the
 * level and before casting rays.
 */
#include "platform/shooter/Sight.h"

#include <gtest/gtest.h>

#include "tests/platform/shooter/ShooterScene.h"

namespace qorvan::platform::shooter::test {
namespace {

struct SightCase {
  const char* name;
  engine::Vec3 point;
  float range;
  float fieldOfView;
  bool sees;
};

// The observer stands at the origin facing +z; a wall 4 m wide stands 5 m ahead, from z = 4.75
// to 5.25, 3 m high; another character stands in the open at (4, 0, 5).
class SightTest : public ShooterScene, public ::testing::WithParamInterface<SightCase> {
 protected:
  void SetUp() override {
    Ground();
    Wall("wall", {0, 0, 5}, {4, 3, 0.5f});
    MakeCharacter("passer-by", {4, 0, 5});
    Frames(1);
  }
};

TEST_P(SightTest, RangeConeAndLevelGeometry) {
  const Actor& observer = MakeCharacter("observer", {0, 0, 0});
  const SightCase& c = GetParam();
  // The last argument forgives obstacles within 1 m of the point. The wall's near face at z = 4.75
  // is about 0.85 m short of a point at 5.6, so that point is seen, but over 5 m short of one at
  // 10.
  EXPECT_EQ(Sight::CanSee(observer, c.point, c.range, c.fieldOfView, 1), c.sees);
}

// The point (6, 1, 10) is about 11.7 m away, so a range of 10 misses it. A cone of 200 degrees
// reaches 100 to each side, and straight behind is 180.
INSTANTIATE_TEST_SUITE_P(
    Cases, SightTest,
    ::testing::Values(SightCase{"InTheOpen", {6, 1, 10}, 40, 200, true},
                      SightCase{"BehindTheWall", {0, 1, 10}, 40, 200, false},
                      SightCase{"AgainstTheWallsFarSide", {0, 1, 5.6f}, 40, 200, true},
                      SightCase{"OutOfRange", {6, 1, 10}, 10, 200, false},
                      SightCase{"BehindTheObserver", {0, 1, -10}, 40, 200, false},
                      SightCase{"BehindWithAllRoundSight", {0, 1, -10}, 40, 360, true},
                      // Characters do not hide what stands behind them.
                      SightCase{"ThroughACharacter", {8, 1, 10}, 40, 200, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShooterScene, ObstructionCountsLevelGeometryOutsideTheTolerance) {
  Ground();
  Wall("wall", {0, 0, 5}, {4, 3, 0.5f});
  Frames(1);
  const engine::Vec3 from(0, 1, 0);
  EXPECT_TRUE(Sight::IsObstructed(from, {0, 1, 10}, 1));
  // The ray meets the wall 5.25 m before its end, inside the tolerance of 5.5.
  EXPECT_FALSE(Sight::IsObstructed(from, {0, 1, 10}, 5.5f));
  // This ray passes the wall at x of about 3, while the wall ends at 2.
  EXPECT_FALSE(Sight::IsObstructed(from, {6, 1, 10}, 0));
  engine::Vec3 hit;
  ASSERT_TRUE(Sight::ClosestStaticHit(from, {0, 1, 10}, 0, hit));
  EXPECT_NEAR(hit.z, 4.75f, 1e-3f);
  EXPECT_FALSE(Sight::ClosestStaticHit(from, {0, 1, 10}, 6, hit));
  // Angles run from +z towards +x, so -90 points along -x.
  EXPECT_FLOAT_EQ(Sight::HorizontalAngle({1, 0, 0}), 90);
  EXPECT_NEAR(Sight::HorizontalVector(-90).x, -1, 1e-6f);
}

}  // namespace
}  // namespace qorvan::platform::shooter::test
