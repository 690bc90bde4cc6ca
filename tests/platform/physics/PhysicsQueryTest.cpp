/*
 * Checks the physics world's rays, segments and sphere overlaps against shapes placed at known
 * spots, so expected distances follow from simple sums. Shapes made without a size are 1 across,
 * which puts the near face of one centred at z = 5 at 4.5. Queries run directly after the scene is
 * changed, mostly without a frame in between, so they also check that moves, layer changes,
 * disabling and destruction are seen at once. Static shapes are the exception: the test that moves
 * one syncs or steps a frame first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace qorvan::platform::physics {
namespace {

using engine::Vec3;
// Layer n is bit n of a mask, so ~kLayer8 lets through every layer but 8.
constexpr uint32_t kLayer8 = 1u << 8;

class PhysicsQuery : public PhysicsTestScene {};

TEST_F(PhysicsQuery, RayHitsTheNearestShapeWithPointNormalAndObject) {
  Sphere("far", {0, 0, 10});
  BoxShape& nearBox = Box("near", {0, 0, 5});
  RaycastHit hit;
  // The direction has length 2, yet the distance below comes out in world units, not in multiples
  // of the direction.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 2}, kInf, kAllLayers, hit));  // direction unscaled
  EXPECT_EQ(hit.shape, &nearBox);
  EXPECT_EQ(hit.object->name(), "near");
  // The box's near face is at 5 - 0.5 = 4.5, and its normal points back towards the ray's origin.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  // Short of the box: nothing.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 4.4f, kAllLayers, hit));
  // A miss also clears the hit, so the box found by the earlier ray does not linger in it.
  EXPECT_EQ(hit.shape, nullptr);
}

// Each case takes the near box out of the ray's sight in one way; the far sphere is then hit.
TEST_F(PhysicsQuery, RaySkipsShapesOffTheMaskDisabledOrInactive) {
  struct Case {
    const char* name;
    void (*hide)(BoxShape&);
    uint32_t mask;
  };
  const Case cases[] = {
      {"layer off the mask", [](BoxShape& s) { s.gameObject().SetLayer(8); }, ~kLayer8},
      {"component disabled", [](BoxShape& s) { s.SetEnabled(false); }, kAllLayers},
      {"object inactive", [](BoxShape& s) { s.gameObject().SetActive(false); }, kAllLayers},
  };
  for (const Case& c : cases) {
    SphereShape& farSphere = Sphere("far", {0, 0, 10});
    BoxShape& nearBox = Box("near", {0, 0, 5});
    c.hide(nearBox);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, c.mask, hit)) << c.name;
    EXPECT_EQ(hit.object->name(), "far") << c.name;
    // The sphere's near side is at 10 - 0.5 = 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f) << c.name;
    // The pair has to go before the next case, or this case's far sphere and hidden box would
    // still be in the world. Destruction outside a frame needs no Step to take effect.
    engine.Destroy(farSphere.gameObject());
    engine.Destroy(nearBox.gameObject());
  }
}

TEST_F(PhysicsQuery, ReenabledShapeIsHitAgain) {
  BoxShape& box = Box("box", {0, 0, 5});
  box.SetEnabled(false);
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  // Both switches count for the very next query, with no frame in between.
  box.SetEnabled(true);
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
}

TEST_F(PhysicsQuery, RayIgnoresTriggersUnlessAsked) {
  BoxShape& trigger = Box("trigger", {0, 0, 3});
  trigger.isTrigger = true;
  Box("wall", {0, 0, 8});
  RaycastHit hit;
  // The trigger's face at 2.5 is nearer than the wall's at 7.5, so the wall is found only because
  // triggers are left out by default. The extra true argument below lets them in.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_EQ(hit.object->name(), "wall");
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit, true));
  EXPECT_EQ(hit.object->name(), "trigger");
}

// A character's eyes sit inside its own body and head shapes; its sight rays must get out.
TEST_F(PhysicsQuery, RayStartingInsideAShapeDoesNotHitIt) {
  // The ray starts inside all three of these: at the sphere's centre, in the capsule's upper cap
  // (centred at y = 1.4, 0.2 below the start) and at the crate's centre. That covers the three
  // shape types.
  Sphere("head", {0, 1.6f, 0}, 0.3f);
  Add<CapsuleShape>("body", {0, 0.9f, 0}, 0.4f, 1.8f);
  Box("crate", {0, 1.6f, 0}, Vec3(2));
  Box("wall", {0, 1, 5}, {2, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 1.6f, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_EQ(hit.object->name(), "wall");
  std::vector<RaycastHit> hits;
  // The list form follows the same rule: leaving a shape from the inside adds no hit, so only the
  // wall counts.
  EXPECT_EQ(world.RaycastAll({0, 1.6f, 0}, {0, 0, 1}, kInf, kAllLayers, hits), 1);
}

TEST_F(PhysicsQuery, RaycastAllListsEveryHitNearestFirst) {
  // The shapes are made out of order along the ray, so a list in creation order would fail the
  // checks below.
  Box("c", {0, 0, 9});
  Box("a", {0, 0, 3});
  BoxShape& trigger = Box("t", {0, 0, 5});
  trigger.isTrigger = true;
  Sphere("b", {0, 0, 6});
  Box("aside", {4, 0, 6});
  std::vector<RaycastHit> hits;
  // The trigger is not asked for, and the box aside spans x = 3.5 to 4.5, clear of the ray.
  ASSERT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hits), 3);
  EXPECT_EQ(hits[0].object->name(), "a");
  EXPECT_EQ(hits[1].object->name(), "b");
  EXPECT_EQ(hits[2].object->name(), "c");
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
  // Length 7 stops short of c, whose face is at 8.5. The vector is refilled rather than added to,
  // which is why index 1 now holds the trigger.
  EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 7, kAllLayers, hits, true), 3);  // a, t, b
  EXPECT_EQ(hits[1].object->name(), "t");
}

TEST_F(PhysicsQuery, StaticRaycastSkipsMovingShapesAndTriggersKeepingTheOrder) {
  // The farther box is made first, so the order checked below has to come from distance.
  BoxShape& far = Box("far", {0, 0, 9});
  far.isStatic = true;
  Sphere("moving", {0, 0, 3});
  BoxShape& near = Box("near", {0, 0, 6});
  near.isStatic = true;
  BoxShape& trigger = Box("trigger", {0, 0, 4});
  // Being static does not bring a trigger in: its face at 3.5 would otherwise be the first hit.
  trigger.isStatic = trigger.isTrigger = true;
  std::vector<RaycastHit> hits;
  ASSERT_EQ(world.RaycastAllStatic({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hits), 2);
  EXPECT_EQ(hits[0].object->name(), "near");
  EXPECT_EQ(hits[1].object->name(), "far");
  EXPECT_NEAR(hits[0].distance, 5.5f, 1e-4f);
  // The nearest static face is at 5.5, just past this length.
  EXPECT_EQ(world.RaycastAllStatic({0, 0, 0}, {0, 0, 1}, 5, kAllLayers, hits), 0);
}

TEST_F(PhysicsQuery, LinecastTellsWhetherTheSegmentIsBlocked) {
  Box("wall", {0, 1, 5}, {4, 2, 0.2f});
  EXPECT_TRUE(world.Linecast({0, 1, 0}, {0, 1, 10}, kAllLayers));
  // The wall is 0.2 thick, from z = 4.9 to 5.1, so this segment ends 0.1 short of it.
  EXPECT_FALSE(world.Linecast({0, 1, 0}, {0, 1, 4.8f}, kAllLayers));
  EXPECT_FALSE(world.Linecast({0, 3, 0}, {0, 3, 10}, kAllLayers));  // over the top
  RaycastHit hit;
  // Run the other way, the segment meets the opposite face, at 5.1 with a normal along +Z.
  ASSERT_TRUE(world.Linecast({0, 1, 10}, {0, 1, 0}, kAllLayers, hit));
  EXPECT_NEAR(hit.point.z, 5.1f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, 1, 1e-4f);
}

TEST_F(PhysicsQuery, MovedShapeIsHitAtItsNewPlaceWithoutAFrame) {
  engine::GameObject& parent = engine.CreateObject("parent");
  engine::GameObject& child = engine.CreateObject("child", &parent.transform());
  child.AddComponent<BoxShape>();
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, -5}, {0, 0, 1}, kInf, kAllLayers, hit));
  // The box now spans x = 2.5 to 3.5: the old ray at x = 0 misses and one at x = 3 hits. No Step
  // runs in this test, so the query itself has to pick up the move.
  child.transform().SetLocalPosition({3, 0, 0});
  EXPECT_FALSE(world.Raycast({0, 0, -5}, {0, 0, 1}, kInf, kAllLayers, hit));
  ASSERT_TRUE(world.Raycast({3, 0, -5}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  parent.transform().SetPosition({0, 0, 10});  // moving the parent moves the child's shape
  ASSERT_TRUE(world.Raycast({3, 0, -5}, {0, 0, 1}, kInf, kAllLayers, hit));
  // The near face is at 10 - 0.5 = 9.5, and the ray starts at -5, which makes 14.5.
  EXPECT_NEAR(hit.distance, 14.5f, 1e-4f);
  parent.transform().SetLocalScale(Vec3(4));  // child at x = 12, four times as big
  ASSERT_TRUE(world.Raycast({12, 0, -5}, {0, 0, 1}, kInf, kAllLayers, hit));
  // Four times as big, the box reaches 2 from its centre, so its face is at 8 and the distance is
  // 8 + 5 = 13.
  EXPECT_NEAR(hit.distance, 13, 1e-3f);
}

TEST_F(PhysicsQuery, MovedStaticShapeIsSeenFromTheNextFrameOrAFullSync) {
  BoxShape& wall = Box("wall", {0, 0, 5});
  wall.isStatic = true;
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  wall.transform().SetPosition({0, 0, 8});
  // After moving a static shape, call this or let a frame pass before relying on a query. Here the
  // face is then at 8 - 0.5 = 7.5, and after the later move and Step at 2.5.
  world.SyncTransforms();
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
  wall.transform().SetPosition({0, 0, 3});
  engine.Step(0.02f);
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST_F(PhysicsQuery, OverlapFindsTriggersOnlyWhenAskedInCreationOrder) {
  BoxShape& first = Box("first", {1, 0, 0});
  SphereShape& trigger = Sphere("trigger", {0, 0, 1});
  trigger.isTrigger = true;
  BoxShape& third = Box("third", {-1, 0, 0});
  Box("outside", {5, 0, 0});
  // Re-enabling puts the first shape last in the world's own lists; the answer keeps its place.
  first.SetEnabled(false);
  first.SetEnabled(true);
  std::vector<Shape*> found;
  // The near faces of first and third are 0.5 from the centre, inside the radius of 1; the one
  // called outside starts at 4.5.
  ASSERT_EQ(world.OverlapSphere({0, 0, 0}, 1, kAllLayers, false, found), 2);
  EXPECT_EQ(found, (std::vector<Shape*>{&first, &third}));
  ASSERT_EQ(world.OverlapSphere({0, 0, 0}, 1, kAllLayers, true, found), 3);
  EXPECT_EQ(found, (std::vector<Shape*>{&first, &trigger, &third}));
  third.gameObject().SetLayer(8);
  // This overload returns the list by value. The layer change above already counts, so third drops
  // out.
  EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1, ~kLayer8, true),
            (std::vector<Shape*>{&first, &trigger}));
}

TEST_F(PhysicsQuery, OverlapIsExactNotJustBounds) {
  engine::GameObject& o = engine.CreateObject("rotated");
  o.transform().SetEulerAngles({0, 45, 0});
  BoxShape& box = o.AddComponent<BoxShape>(Vec3(2));
  // (1.2, 0, 1.2) is inside the box's bounds (half width 1.414) but 0.697 m off its face.
  const Vec3 corner(1.2f, 0, 1.2f);
  // The box is turned by 45 degrees, so the line from its centre to this point meets a face
  // squarely. The point is 1.2 * sqrt(2) = 1.697 from the centre, and taking off the half width of
  // 1 leaves 0.697: a radius of 0.68 falls short and 0.71 reaches.
  EXPECT_TRUE(world.OverlapSphere(corner, 0.68f, kAllLayers, false).empty());
  EXPECT_EQ(world.OverlapSphere(corner, 0.71f, kAllLayers, false), std::vector<Shape*>{&box});
  // A capsule's rounded end is round, not boxy.
  Add<CapsuleShape>("capsule", {10, 0, 0}, 0.5f, 2.0f);
  // The height of 2 includes both caps, so the upper cap is centred at y = 0.5. The point is 0.636
  // from there, 0.136 off the surface, and a radius of 0.05 does not reach it.
  EXPECT_TRUE(world.OverlapSphere({10.45f, 0.95f, 0}, 0.05f, kAllLayers, false).empty());
  EXPECT_EQ(world.OverlapSphere({10.45f, 0, 0}, 0.1f, kAllLayers, false).size(), 1u);
}

TEST_F(PhysicsQuery, DestroyedShapeIsGone) {
  BoxShape& box = Box("box", {0, 0, 5});
  EXPECT_EQ(world.shapeCount(), 1);
  engine.Destroy(box.gameObject());
  RaycastHit hit;
  // No frame has passed since Destroy, yet the shape is already out of both the queries and the
  // count.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_EQ(world.shapeCount(), 0);
}

TEST_F(PhysicsQuery, BadQueriesFindNothing) {
  // A proper ray from the origin along +Z would hit this box, so a miss below comes from the bad
  // value and not from an empty scene.
  Box("box", {0, 0, 5});
  // Ordered comparisons with NaN are false, so a test such as "length < 0" does not catch it; NaN
  // therefore gets cases of its own.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Vec3 origin, direction;
    float maxDistance;
  };
  const Case cases[] = {
      {"NaN direction", {0, 0, 0}, {nan, 0, 1}, kInf},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, kInf},
      {"NaN origin", {nan, 0, 0}, {0, 0, 1}, kInf},
      {"negative length", {0, 0, 0}, {0, 0, 1}, -3},
      {"NaN length", {0, 0, 0}, {0, 0, 1}, nan},
  };
  std::vector<RaycastHit> hits;
  for (const Case& c : cases) {
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast(c.origin, c.direction, c.maxDistance, kAllLayers, hit)) << c.name;
    EXPECT_EQ(world.RaycastAll(c.origin, c.direction, c.maxDistance, kAllLayers, hits), 0)
        << c.name;
  }
  // A segment with no length finds nothing, even though it lies inside the box.
  EXPECT_FALSE(world.Linecast({0, 0, 5}, {0, 0, 5}, kAllLayers));
  // This centre is inside the box, so a sphere with a usable radius would find it.
  EXPECT_TRUE(world.OverlapSphere({0, 0, 5}, nan, kAllLayers, true).empty());
  EXPECT_TRUE(world.OverlapSphere({0, 0, 5}, -1, kAllLayers, true).empty());
  EXPECT_TRUE(world.OverlapSphere({nan, 0, 5}, 1, kAllLayers, true).empty());
}

TEST_F(PhysicsQuery, ShapeWithABrokenTransformIsNeverHit) {
  // The capture has to be in place before the transform is broken, so that the warning lands in
  // it.
  engine::LogCapture log;
  BoxShape& box = Box("box", {0, 0, 5});
  box.transform().SetPosition({std::numeric_limits<float>::infinity(), 0, 5});
  Box("wall", {0, 0, 10});
  RaycastHit hit;
  // The broken shape is left out by itself: the query still works and finds the wall behind it.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_EQ(hit.object->name(), "wall");
  EXPECT_TRUE(log.AnyContaining("not finite"));
  box.transform().SetPosition({0, 0, 5});  // mended: hit again
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, kInf, kAllLayers, hit));
  EXPECT_EQ(hit.object->name(), "box");
}

TEST_F(PhysicsQuery, FacadeReachesTheRunningWorldAndBodiesAreFoundFromShapes) {
  engine::GameObject& body = engine.CreateObject("body");
  auto& rigid = body.AddComponent<RigidBody>();
  rigid.isKinematic = true;
  engine::GameObject& head = engine.CreateObject("head", &body.transform());
  head.transform().SetLocalPosition({0, 1.7f, 5});
  SphereShape& headShape = head.AddComponent<SphereShape>(0.2f);
  RaycastHit hit;
  // The static Physics call takes no world, yet it has to reach the one owned by this test's
  // engine.
  ASSERT_TRUE(Physics::Raycast({0, 1.7f, 0}, {0, 0, 1}, 100, kAllLayers, hit));
  EXPECT_EQ(hit.shape, &headShape);
  // The head's own object has no body; the one found sits on its parent.
  EXPECT_EQ(hit.shape->attachedRigidBody(), &rigid);
  // With no body on its object or above it, a shape answers null, so callers have to check before
  // using the result.
  EXPECT_EQ(Box("loose", {9, 9, 9}).attachedRigidBody(), nullptr);
}

}  // namespace
}  // namespace qorvan::platform::physics
