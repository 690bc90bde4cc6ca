/*
 * Checks covers placed by hand in an otherwise empty scene: where their corners and closest points
 * lie, which observers they count as in front of, how angles compare with their facing, and how
 * they keep users and appear in the registry. The expected points are worked out from the pose,
 * width and depth, so a changed default depth or stand-off breaks them. Frames are run only where
 * a result depends on the end of a frame or on a destroyed object.
 */
#include "platform/shooter/Cover.h"

#include <gtest/gtest.h>

#include "tests/platform/shooter/ShooterScene.h"

namespace qorvan::platform::shooter::test {
namespace {

using CoverGeometry = ShooterScene;

// Compares within a tolerance, since turning a pose leaves small rounding errors that exact
// equality would reject.
void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Width 2, depth 0.5, stand-off 0.5: the user line runs 0.75 m behind the middle.
TEST_F(CoverGeometry, CornersAndClosestPointsFollowTheCoversPose) {
  Cover& facingZ = MakeCover("z", {0, 0, 0}, 0, 2, 1);
  ExpectNear(facingZ.LeftCorner(0, 0), {-1, 0, -0.75f});
  // The first argument is the height of the point, the second pushes it outwards past the end: 1 +
  // 0.3 = 1.3.
  ExpectNear(facingZ.RightCorner(2, 0.3f), {1.3f, 2, -0.75f});
  // The side margin pulls the end in, so x = 5 is cut to 1 - 0.3 = 0.7, and the height becomes
  // that of the foot.
  ExpectNear(facingZ.ClosestPoint({5, 3, -3}, 0.3f, 0), {0.7f, 0, -0.75f});
  // The last argument moves the point further from the cover: -0.75 - 0.2 = -0.95.
  ExpectNear(facingZ.ClosestPoint({-0.2f, 0, 9}, 0, 0.2f), {-0.2f, 0, -0.95f});
  // Margins wider than the cover keep the point in its middle.
  ExpectNear(facingZ.ClosestPoint({5, 0, 0}, 3, 0), {0, 0, -0.75f});

  // A yaw of 90 turns the facing to +x and the left side to +z, so the user line lies at x = 10 -
  // 0.75 = 9.25. The foot is at y = 1 and the corner asked for at height 1 is also at y = 1:
  // heights are world heights, not measured from the foot.
  Cover& facingX = MakeCover("x", {10, 1, 0}, 90, 2, 2);
  ExpectNear(facingX.Forward(), {1, 0, 0});
  ExpectNear(facingX.Left(), {0, 0, 1});
  ExpectNear(facingX.LeftCorner(1, 0), {9.25f, 1, 1});
  EXPECT_EQ(facingX.BottomHeight(), 1.0f);
  EXPECT_TRUE(facingX.IsTall());
  EXPECT_FALSE(facingZ.IsTall());
}

struct InFrontCase {
  const char* name;
  engine::Vec3 observer;
  bool inFront;
};

class CoverInFront : public ShooterScene, public ::testing::WithParamInterface<InFrontCase> {};

TEST_P(CoverInFront, ShieldsOnlyBehindItAndBetweenItsEnds) {
  const Cover& cover = MakeCover("cover", {0, 0, 0}, 0, 2, 1);
  EXPECT_EQ(cover.IsInFront(GetParam().observer, false), GetParam().inFront);
}

// The cover reaches from x = -1 to 1, so 0.95 is still between its ends and 1.5 is not.
INSTANTIATE_TEST_SUITE_P(Cases, CoverInFront,
                         ::testing::Values(InFrontCase{"Behind", {0, 0, -2}, true},
                                           InFrontCase{"BehindNearTheEnd", {0.95f, 0, -0.1f}, true},
                                           InFrontCase{"OnTheProtectedSide", {0, 0, 2}, false},
                                           InFrontCase{
                                               "BehindButPastTheEnd", {1.5f, 0, -2}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoverGeometry, OldPoseLastsUntilTheEndOfTheFrame) {
  Cover& cover = MakeCover("cover", {0, 0, 0}, 0, 2, 1);
  // This frame lets the cover record its first pose, which the true flag reads below.
  Frames(1);
  cover.transform().SetEulerAngles({0, 180, 0});
  const engine::Vec3 observer(0, 0, -2);
  EXPECT_FALSE(cover.IsInFront(observer, false));
  EXPECT_TRUE(cover.IsInFront(observer, true));
  Frames(1);
  EXPECT_FALSE(cover.IsInFront(observer, true));
}

// At a facing of 90, the angle 60 is 30 degrees to the left. With a margin of 10, 120 counts as
// right (30 degrees off) but 95 does not (only 5).
TEST_F(CoverGeometry, LeftAndRightTestsMeasureFromTheFacing) {
  const Cover& cover = MakeCover("cover", {0, 0, 0}, 90, 2, 2);  // faces +x (90 degrees)
  EXPECT_TRUE(cover.IsLeft(60, 0));
  EXPECT_FALSE(cover.IsRight(60, 0));
  EXPECT_TRUE(cover.IsRight(120, 10));
  EXPECT_FALSE(cover.IsRight(95, 10));
  EXPECT_TRUE(cover.IsRight(-170, 0));  // wraps round: 100 degrees to the right
}

TEST_F(CoverGeometry, UsersAreKeptOnceEachAndForgottenWhenGone) {
  Cover& cover = MakeCover("cover", {0, 0, 0}, 0, 2, 1);
  Actor& a = MakeCharacter("a", {0, 0, -1});
  Actor& b = MakeCharacter("b", {1, 0, -1});
  cover.RegisterUser(a, {0, 0, -1});
  cover.RegisterUser(b, {1, 0, -1});
  // Registering a again updates its position in place, so it stays first and the count stays 2.
  cover.RegisterUser(a, {-0.5f, 0, -1});
  ASSERT_EQ(cover.Users().size(), 2u);
  EXPECT_EQ(cover.Users()[0].position, engine::Vec3(-0.5f, 0, -1));
  cover.UnregisterUser(a);
  ASSERT_EQ(cover.Users().size(), 1u);
  EXPECT_EQ(cover.Users()[0].actor.get(), &b);
  engine.Destroy(b.gameObject());
  Frames(1);
  // Already removed, so this must change nothing for a; b, destroyed before the last frame, must
  // be gone as well.
  cover.UnregisterUser(a);
  EXPECT_TRUE(cover.Users().empty());
}

TEST_F(CoverGeometry, RegistryListsEnabledCoversOnly) {
  Cover& cover = MakeCover("cover", {0, 0, 0}, 0, 2, 1);
  EXPECT_EQ(registry.Covers.Count(), 1u);
  // Takes effect at once: no frame runs before the count is read.
  cover.gameObject().SetActive(false);
  EXPECT_EQ(registry.Covers.Count(), 0u);
}

}  // namespace
}  // namespace qorvan::platform::shooter::test
