/*
 * Checks rotation conversions, parenting, cached world values and aiming on transforms owned by a
 * real Engine. No frame is stepped, so what a setter changes has to show in the very next read.
 * Vectors are compared with a tolerance of 1e-4 per axis, while the change and version counters
 * are compared exactly.
 */
#include <gtest/gtest.h>

#include <functional>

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
    // A case with a zero forward, such as {10, 200, 5}, checks the round trip only.
    if (glm::length(c.forward) > 0) ExpectNear(q * kForward, c.forward);
  }
  // Angles come back in the range from 0 up to 360, so -10 reads as 350 and -90 as 270.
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
  // The child stands 5 along world +Z from the parent. The parent's 90 degree yaw points its own
  // +X along world -Z, so that offset reads as -5 on local x.
  ExpectNear(child.transform().localPosition(), {-5, 0, 0});
  parent.transform().SetPosition({0, 0, 0});
  ExpectNear(child.transform().position(), {0, 0, 5});
  EXPECT_EQ(parent.transform().Find("c"), &child.transform());
}

// World values are kept between reads: every kind of change above a transform, made after its
// world values were read, shows in the next read, and reads with nothing changed in between
// keep the same world version.
TEST(TransformTest, CachedWorldPoseFollowsEveryChangeAbove) {
  Engine engine;
  Transform& root = engine.CreateObject("root").transform();
  Transform& mid = engine.CreateObject("mid").transform();
  Transform& leaf = engine.CreateObject("leaf").transform();
  Transform& other = engine.CreateObject("other").transform();
  mid.SetParent(&root, false);
  leaf.SetParent(&mid, false);
  leaf.SetLocalPosition({0, 0, 1});
  other.SetPosition({0, 5, 0});
  const std::function<void()> changes[] = {
      [&] { root.SetPosition({3, 0, 0}); },      [&] { root.SetEulerAngles({0, 90, 0}); },
      [&] { mid.SetLocalScale({2, 2, 2}); },     [&] { mid.SetLocalPosition({0, 1, 0}); },
      [&] { root.Rotate({0, 0, 30}); },          [&] { mid.SetParent(&other, false); },
      [&] { other.Translate({1, 0, 0}, true); }, [&] { leaf.SetParent(nullptr, true); },
  };
  // The changes pile up on one another and their order matters: mid hangs under other before other
  // is moved, so that move has to reach leaf through the new parent.
  for (const auto& change : changes) {
    (void)leaf.position();  // cache the values before the change
    (void)mid.rotation();
    change();
    const Mat4 world = leaf.localToWorldMatrix();  // walks the chain, uncached
    // Column 3 of the matrix is the translation, column 2 the forward axis, and the lengths of
    // columns 0 to 2 are the scale.
    ExpectNear(leaf.position(), Vec3(world[3]));
    ExpectNear(leaf.forward(), glm::normalize(Vec3(world[2])));
    ExpectNear(leaf.lossyScale(), Vec3(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                                       glm::length(Vec3(world[2]))));
  }
  const uint64_t version = leaf.worldVersion();
  const uint64_t changes_before = Transform::changeCount();
  leaf.SetLocalPosition(leaf.localPosition());  // the same value: no change
  EXPECT_EQ(Transform::changeCount(), changes_before);
  EXPECT_EQ(leaf.worldVersion(), version);
  // The two zeros compare equal with ==, yet both calls count, which gives the + 2 below.
  leaf.SetLocalPosition({-0.0f, 0, 0});
  leaf.SetLocalPosition({0.0f, 0, 0});  // a sign of zero counts as a change
  EXPECT_EQ(Transform::changeCount(), changes_before + 2);
  EXPECT_NE(leaf.worldVersion(), version);
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
  Engine engine;
  Transform& t = engine.CreateObject("t").transform();
  t.SetPosition({1, 1, 1});
  t.LookAt({1, 1, 11});
  ExpectNear(t.forward(), {0, 0, 1});
  t.LookAt({11, 1, 1});
  ExpectNear(t.forward(), {1, 0, 0});
  // Turning to face +X must not add roll, so up stays +Y.
  ExpectNear(t.up(), {0, 1, 0});
}

TEST(TransformTest, WrapAngle) {
  // The result lies in [-180, 180): 350 - 360 = -10, -190 + 360 = 170, and 180 itself goes to the
  // lower end.
  EXPECT_FLOAT_EQ(WrapAngle(350), -10);
  EXPECT_FLOAT_EQ(WrapAngle(-190), 170);
  EXPECT_FLOAT_EQ(WrapAngle(180), -180);
}

}  // namespace
}  // namespace qorvan::platform::engine
