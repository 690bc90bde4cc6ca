/*
 * Checks the geometry of boxes, spheres and capsules: their bounds, closest points, surface
 * normals and ray hits. Expected values come from hand-worked sizes or, for the rotated box, from
 * a second calculation done in the box's own frame. The later tests change public fields such as
 * size and center directly, with no sync call, and expect the next query to use the new values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsTestScene.h"
#include "platform/engine/Log.h"

namespace qorvan::platform::physics {
namespace {

using engine::Quat;
using engine::Vec3;

// Compares axis by axis, so a failure shows which coordinate is off; the label tells which case it
// was.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class ShapeGeometry : public PhysicsTestScene {};

TEST_F(ShapeGeometry, RotatedBoxBoundsAndClosestPoints) {
  BoxShape& box = Box("box", {1, 0, 0}, {2, 2, 4});
  box.transform().SetEulerAngles({0, 30, 0});
  const float c = std::cos(glm::radians(30.0f));
  const float s = std::sin(glm::radians(30.0f));
  const Aabb bounds = world.Bounds(box);
  // The half sizes are 1, 1 and 2. Turned by 30 degrees, the box reaches 0.866 + 2 * 0.5 = 1.866
  // along x and 0.5 + 2 * 0.866 = 2.232 along z, on either side of its centre.
  ExpectNear(bounds.min, {1 - (c + 2 * s), -1, -(s + 2 * c)}, 1e-4f, "min");
  ExpectNear(bounds.max, {1 + (c + 2 * s), 1, s + 2 * c}, 1e-4f, "max");

  // The reference answer: clamp the point into the box in the box's own frame.
  const Quat rotation = box.transform().rotation();
  auto reference = [&](const Vec3& p) {
    const Vec3 local = glm::inverse(rotation) * (p - Vec3(1, 0, 0));
    return Vec3(1, 0, 0) + rotation * glm::clamp(local, Vec3(-1, -1, -2), Vec3(1, 1, 2));
  };
  struct Case {
    const char* name;
    Vec3 point;
  };
  // A point inside comes back unchanged, since clamping does not move it. The surface point is
  // made by clamping a far one, so it lies on the turned face up to rounding.
  const Case cases[] = {
      {"off a face", {5, 0.3f, 0.2f}},          {"off an edge", {4, 3, 4}},
      {"off a corner", {-3, -4, -5}},           {"inside", {1.2f, 0.5f, 0.4f}},
      {"on the surface", reference({9, 0, 0})},
  };
  for (const Case& k : cases)
    ExpectNear(world.ClosestPoint(box, k.point), reference(k.point), 1e-4f, k.name);
}

TEST_F(ShapeGeometry, RoundShapesHaveRoundClosestPointsAndScaledBounds) {
  SphereShape& sphere = Sphere("sphere", {0, 5, 0}, 0.5f);
  sphere.transform().SetLocalScale({2, 1, 0.5f});  // stays round: the largest axis wins
  ExpectNear(world.ClosestPoint(sphere, {0, 5, 10}), {0, 5, 1}, 1e-4f, "sphere");
  // The radius becomes 0.5 * 2 = 1 on all axes, so the bounds are 2 wide even along z, where the
  // scale is 0.5.
  ExpectNear(world.Bounds(sphere).size(), Vec3(2), 1e-4f, "sphere bounds");

  // The centre offset lifts the capsule by 1, so it spans y = -0.5 to 2.5, with its straight part
  // between 0 and 2. The point at 1.2 is therefore nearest to the side, and the one at 9 to the
  // tip.
  auto& capsule = Add<CapsuleShape>("capsule", {10, 0, 0}, 0.5f, 3.0f, Vec3(0, 1, 0));
  ExpectNear(world.ClosestPoint(capsule, {13, 1.2f, 0}), {10.5f, 1.2f, 0}, 1e-4f, "side");
  ExpectNear(world.ClosestPoint(capsule, {10, 9, 0}), {10, 2.5f, 0}, 1e-4f, "top");
  ExpectNear(world.Bounds(capsule).min, {9.5f, -0.5f, -0.5f}, 1e-4f, "capsule min");
  ExpectNear(world.Bounds(capsule).max, {10.5f, 2.5f, 0.5f}, 1e-4f, "capsule max");
}

TEST_F(ShapeGeometry, CapsuleIsHitOnItsSideAndRoundedEnds) {
  Add<CapsuleShape>("capsule", {0, 0, 5}, 0.5f, 2.0f);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  ASSERT_TRUE(world.Raycast({0, 10, 5}, {0, -1, 0}, kInf, kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  ExpectNear(hit.normal, {0, 1, 0}, 1e-3f, "top normal");
  EXPECT_TRUE(world.Raycast({0.45f, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  // At mid height x = 0.45 is within the radius of 0.5. At y = 0.95 the same ray passes 0.636 from
  // the round end's centre and misses.
  EXPECT_FALSE(world.Raycast({0.45f, 0.95f, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
}

TEST_F(ShapeGeometry, BoxNormalsAreExactFaceNormalsWhenRotated) {
  BoxShape& box = Box("box", {0, 0, 10}, {2, 4, 6});
  box.transform().SetEulerAngles({10, 35, 5});
  const Quat rotation = box.transform().rotation();
  // One face for each of the box's axes, so the three different half sizes 1, 2 and 3 are all put
  // to use.
  const Vec3 faces[] = {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}};
  for (const Vec3& face : faces) {
    const Vec3 normal = rotation * face;
    // The target lies inside the box, nine tenths of the way to the face; for the first face that
    // is 2.7 of 3.
    const Vec3 target = Vec3(0, 0, 10) + rotation * (face * Vec3(1, 2, 3) * 0.9f);
    // The small sideways shift slants the ray, so a normal that was merely the reversed ray
    // direction would not pass.
    const Vec3 origin = target + normal * 6.0f + rotation * Vec3(0.1f, 0.2f, 0.1f);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(origin, target - origin, kInf, kAllLayers, hit));
    ExpectNear(hit.normal, normal, 1e-4f, "normal");
  }
}

TEST_F(ShapeGeometry, UnusableSizesReadAsZeroWithAWarning) {
  engine::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  BoxShape& box = Box("box", {0, 0, 5}, {-1, nan, 2});
  SphereShape& sphere = Sphere("sphere", {0, 0, 9}, -2);
  // The warning names the object, so a bad size can be found in a large scene.
  EXPECT_TRUE(log.AnyContaining("'box'"));
  EXPECT_TRUE(log.AnyContaining("'sphere'"));
  // Only the unusable sides turn to zero; the good one keeps its 2.
  ExpectNear(world.Bounds(box).size(), {0, 0, 2}, 1e-4f, "box");
  ExpectNear(world.Bounds(sphere).size(), Vec3(0), 1e-4f, "sphere");
  RaycastHit hit;
  world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit);  // whatever it finds, no crash
  world.OverlapSphere({0, 0, 5}, 1, kAllLayers, true);
  // Mended values take effect at the next query.
  box.size = Vec3(1);
  ExpectNear(world.Bounds(box).size(), Vec3(1), 1e-4f, "mended box");
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_EQ(hit.shape, &box);
}

TEST_F(ShapeGeometry, FlatBoxIsAWallFromEitherSide) {
  Box("pane", {0, 0, 5}, {4, 4, 0});
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 5, 1e-4f);
  // With no thickness both faces lie at z = 5, so the normal has to be chosen to face the ray's
  // start.
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  ASSERT_TRUE(world.Raycast({0, 0, 10}, {0, 0, -1}, kInf, kAllLayers, hit));
  EXPECT_NEAR(hit.normal.z, 1, 1e-4f);
}

TEST_F(ShapeGeometry, ChangedDimensionsAndCentreAreSeenAtTheNextQuery) {
  BoxShape& box = Box("box", {0, 0, 5});
  RaycastHit hit;
  box.size = {1, 1, 3};
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  // A depth of 3 puts the near face at 5 - 1.5 = 3.5; moving the centre by -1 then brings it to
  // 2.5.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  box.center = {0, 0, -1};
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

}  // namespace
}  // namespace qorvan::platform::physics
