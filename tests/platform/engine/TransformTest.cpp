/*
 * Checks the engine's rotation conventions and transform hierarchy by comparing results with
 * hand-worked poses. The pure helpers for Euler angles and wrapping are called directly, while the
 * hierarchy and look-at tests each build their own Engine, since objects come from it. Angles are
 * in degrees, +Z is forward and +Y is up.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace qorvan::platform::engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, EulerRoundTripsAndAxes) {
  struct Case {
    Vec3 euler;
    Vec3 forward;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},
      {{0, 90, 0}, {1, 0, 0}},               // yaw right
      {{30, 0, 0}, {0, -0.5f, 0.8660254f}},  // pitch down
      {{10, 200, 5}, {}},
  };
  for (const Case& c : cases) {
    const Quat q = QuatFromEuler(c.euler);
    ExpectNear(EulerFromQuat(q), c.euler);
    // A zero forward marks a case with no hand-worked axis, so {10, 200, 5} checks the round trip
    // alone.
    if (glm::length(c.forward) > 0) ExpectNear(q * kForward, c.forward);
  }
  ExpectNear(EulerFromQuat(QuatFromEuler({-10, -90, 0})), {350, 270, 0});
}

TEST(TransformTest, ChildFollowsParentAndKeepsWorldPoseOnReparent) {
  Engine engine;
  GameObject& parent = engine.CreateObject("p");
  GameObject& child = engine.CreateObject("c");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  child.transform().SetPosition({10, 0, 5});
  child.transform().SetParent(&parent.transform());
  ExpectNear(child.transform().position(), {10, 0, 5});
  // Yawed by 90, the parent has its forward along world +X and its right along world -Z. The
  // child's world offset (0, 0, 5) is therefore -5 along the parent's right.
  ExpectNear(child.transform().localPosition(), {-5, 0, 0});
  parent.transform().SetPosition({0, 0, 0});
  ExpectNear(child.transform().position(), {0, 0, 5});
  EXPECT_EQ(parent.transform().Find("c"), &child.transform());
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
  Engine engine;
  Transform& t = engine.CreateObject("t").transform();
  t.SetPosition({1, 1, 1});
  t.LookAt({1, 1, 11});
  ExpectNear(t.forward(), {0, 0, 1});
  t.LookAt({11, 1, 1});
  ExpectNear(t.forward(), {1, 0, 0});
  ExpectNear(t.up(), {0, 1, 0});
}

TEST(TransformTest, WrapAngle) {
  EXPECT_FLOAT_EQ(WrapAngle(350), -10);
  EXPECT_FLOAT_EQ(WrapAngle(-190), 170);
  // The wrapped range is half open: 180 itself becomes -180.
  EXPECT_FLOAT_EQ(WrapAngle(180), -180);
}

}  // namespace
}  // namespace qorvan::platform::engine
