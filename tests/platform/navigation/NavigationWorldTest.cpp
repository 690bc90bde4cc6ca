/*
 * Builds a navigation mesh from the physics shapes of small test levels, then checks the queries
 * made against it: sampling a point, tracing a ray and finding a path. Levels come from the
 * fixture's helpers, and nav.Build() has to run after the shapes are placed and before the
 * queries, except where loading a scene triggers the build. Expected positions follow from the
 * ground's edge at 20 m and an agent's radius of 0.5 m, so the mesh ends near 19.5. Tolerances of
 * a few tenths leave room for the mesh's coarseness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavTestLevel.h"
#include "platform/physics/PhysicsWorld.h"

namespace qorvan::platform::navigation {
namespace {

using engine::Vec3;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class NavigationWorldTest : public NavTestLevel {};

TEST_F(NavigationWorldTest, MeshComesFromStaticSolidShapesOnly) {
  Ground();
  StaticBox("pillar", {0, 1.25f, 5}, {2, 2.5f, 2});
  // Stands on the ground just as the pillar does, so its footprint would be cut out too if
  // triggers counted as obstacles.
  StaticBox("trigger", {-5, 1.25f, 0}, {2, 2.5f, 2}).isTrigger = true;
  StaticBox("disabled", {0, 1.25f, -5}, {2, 2.5f, 2}).SetEnabled(false);
  engine.CreateObject("crate").AddComponent<physics::BoxShape>(Vec3(2));  // not static
  engine.FindObject("crate")->transform().SetPosition({5, 1, 0});
  ASSERT_TRUE(nav.Build());
  EXPECT_GT(nav.polygonCount(), 0);
  NavHit hit;
  // The pillar reaches 1 m from its centre, so a search of 0.5 m from there cannot get to walkable
  // ground.
  EXPECT_FALSE(nav.SamplePosition({0, 0, 5}, 0.5f, hit)) << "the pillar is cut out";
  EXPECT_TRUE(nav.SamplePosition({-5, 0, 0}, 0.3f, hit)) << "triggers are not obstacles";
  EXPECT_TRUE(nav.SamplePosition({0, 0, -5}, 0.3f, hit)) << "disabled shapes are not obstacles";
  EXPECT_TRUE(nav.SamplePosition({5, 0, 0}, 0.3f, hit)) << "moving shapes are not obstacles";
  // The pillar's edge lies an agent's radius out from its faces.
  ASSERT_TRUE(nav.SamplePosition({0, 0, 5}, 3, hit));
  // The larger of the two offsets measures distance from the centre of a square footprint: half
  // width 1 plus radius 0.5 gives 1.5.
  EXPECT_NEAR(std::max(std::abs(hit.position.x), std::abs(hit.position.z - 5)), 1.5f, 0.2f);
}

TEST_F(NavigationWorldTest, NoLevelMeansNoMeshAndQueriesFailQuietly) {
  engine::LogCapture log;
  EXPECT_FALSE(nav.Build());
  EXPECT_FALSE(nav.hasMesh());
  NavPath path;
  EXPECT_FALSE(nav.CalculatePath({0, 0, 0}, {1, 0, 1}, path));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
  NavHit hit;
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 10, hit));
  // A true result means the way is blocked, so a caller that forgets to check for a mesh is
  // stopped rather than let through.
  EXPECT_TRUE(nav.Raycast({0, 0, 0}, {1, 0, 0}, hit)) << "no mesh: no way through";
  EXPECT_TRUE(log.Lines().empty()) << "a scene without a level, like a menu, is normal";
}

TEST_F(NavigationWorldTest, PathGoesAroundTheWallThroughFreeSpace) {
  Ground();
  Wall();
  ASSERT_TRUE(nav.Build());
  NavPath path;
  ASSERT_TRUE(nav.CalculatePath({0, 0, -5}, {0, 0, 5}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // Start, finish and at least one corner at each side of the wall's end make four.
  ASSERT_GE(path.corners.size(), 4u);
  EXPECT_NEAR(glm::distance(path.corners.front(), Vec3(0, 0, -5)), 0, 0.2f);
  EXPECT_NEAR(glm::distance(path.corners.back(), Vec3(0, 0, 5)), 0, 0.2f);
  // Around one end of the wall: at least the two slanted legs to its end and back.
  EXPECT_GT(path.Length(), 2 * std::hypot(10.5f, 4.5f));
  // The upper bound is 2 * 11.63 + 2.5, about 25.8 m, so a detour much longer than the way round
  // one end fails.
  EXPECT_LT(path.Length(), 2 * std::hypot(10.5f, 5.0f) + 2.5f);
  // Each leg is clear of the wall, as the physics sees it at knee height.
  auto& physics = engine.System<physics::PhysicsWorld>();
  // Starts at 1 because each leg joins a corner to the one before it.
  for (size_t i = 1; i < path.corners.size(); ++i)
    EXPECT_FALSE(physics.Linecast(path.corners[i - 1] + Vec3(0, 0.5f, 0),
                                  path.corners[i] + Vec3(0, 0.5f, 0), physics::kAllLayers))
        << "leg " << i;
}

TEST_F(NavigationWorldTest, PathIntoAWalledPenIsPartial) {
  Ground();
  Pen();
  ASSERT_TRUE(nav.Build());
  NavHit inside;
  // Proves that the goal itself lies on the mesh, so the Partial status below comes from the
  // missing route and not from an unusable end point.
  ASSERT_TRUE(nav.SamplePosition({10, 0, 10}, 0.5f, inside)) << "the pen's floor is walkable";
  NavPath path;
  // A partial path still returns true; callers must read the status to learn whether the goal was
  // reached.
  ASSERT_TRUE(nav.CalculatePath({-10, 0, -10}, {10, 0, 10}, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  ASSERT_FALSE(path.corners.empty());
  const Vec3 end = path.corners.back();
  // As with a square pillar, the larger offset tells how far out from the pen's centre the path
  // stopped: it must lie between 3.2 and 4.3 m.
  EXPECT_GT(std::max(std::abs(end.x - 10), std::abs(end.z - 10)), 3.2f) << "ends outside";
  EXPECT_LT(std::max(std::abs(end.x - 10), std::abs(end.z - 10)), 4.3f) << "next to the pen";
}

TEST_F(NavigationWorldTest, SamplePositionFindsTheNearestStandablePoint) {
  Ground();
  ASSERT_TRUE(nav.Build());
  struct Case {
    const char* name;
    Vec3 point;
    float maxDistance;
    bool found;
    Vec3 expected;
  };
  // The edge cases start at x = 25, which is 5.5 m from the mesh's edge at 19.5: a limit of 10
  // reaches it and a limit of 1 does not. The point above the ground is 4 m up, within its limit
  // of 5.
  const Case cases[] = {
      {"on the ground", {3, 0, 3}, 0.5f, true, {3, 0, 3}},
      {"above the ground", {3, 4, 3}, 5, true, {3, 0, 3}},
      {"past the edge", {25, 0, 0}, 10, true, {19.5f, 0, 0}},
      {"past the edge, too far", {25, 0, 0}, 1, false, {}},
      {"negative distance", {3, 0, 3}, -1, false, {}},
      {"NaN distance", {3, 0, 3}, kNaN, false, {}},
      {"NaN point", {kNaN, 0, 3}, 5, false, {}},
  };
  for (const Case& c : cases) {
    NavHit hit;
    ASSERT_EQ(nav.SamplePosition(c.point, c.maxDistance, hit), c.found) << c.name;
    EXPECT_EQ(hit.hit, c.found) << c.name;
    if (!c.found) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.3f) << c.name;
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.1f) << c.name;
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.3f) << c.name;
    // The distance runs from the point as it was asked for, height included, so the case 4 m above
    // the ground reports about 4.
    EXPECT_NEAR(hit.distance, glm::distance(c.point, hit.position), 1e-4f) << c.name;
  }
}

TEST_F(NavigationWorldTest, RaycastStopsAtTheWallAndPassesBesideIt) {
  Ground();
  Wall();
  ASSERT_TRUE(nav.Build());
  NavHit hit;
  ASSERT_TRUE(nav.Raycast({0, 0, -5}, {0, 0, 5}, hit));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.z, -1, 0.2f);  // the wall's face less an agent's radius
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  // From z = -5 to the stop at z = -1 is 4 m.
  EXPECT_NEAR(hit.distance, 4, 0.2f);
  // At x = 12 the ray runs beyond the wall's end, so it returns false and the position is the
  // ray's own end, z = 5.
  EXPECT_FALSE(nav.Raycast({12, 0, -5}, {12, 0, 5}, hit));
  EXPECT_FALSE(hit.hit);
  EXPECT_NEAR(hit.position.z, 5, 1e-3f);
  // A start that is not a number counts as blocked, the same answer as without a mesh.
  EXPECT_TRUE(nav.Raycast({kNaN, 0, 0}, {1, 0, 0}, hit));
}

TEST_F(NavigationWorldTest, DoorwaysWiderThanAnAgentLetItThrough) {
  struct Case {
    float gap;
    NavPathStatus status;
  };
  // An agent needs twice its radius, 1 m. A gap of 1.5 leaves a strip 0.5 m wide for its centre,
  // while a gap of 0.8 leaves none and the two halves of the ground are cut apart.
  for (const Case& c : {Case{1.5f, NavPathStatus::Complete}, Case{0.8f, NavPathStatus::Partial}}) {
    Ground();
    // For a gap of 1.5 each side is 19.25 long; the left one is centred at -10.375 and spans -20
    // to -0.75.
    const float side = (40 - c.gap) / 2;  // a wall across the whole ground, but for the doorway
    StaticBox("left", {-20 + side / 2, 1, 0}, {side, 2, 0.5f});
    StaticBox("right", {20 - side / 2, 1, 0}, {side, 2, 0.5f});
    ASSERT_TRUE(nav.Build());
    NavPath path;
    ASSERT_TRUE(nav.CalculatePath({3, 0, -5}, {-3, 0, 5}, path)) << c.gap;
    EXPECT_EQ(path.status, c.status) << c.gap;
    // The level is emptied before the next case, or the old walls would stay beside the new ones.
    // The roots are gathered into a list first, so destroying them does not disturb the walk.
    std::vector<engine::GameObject*> roots;
    engine.activeScene().Roots(roots);
    for (engine::GameObject* o : roots) engine.Destroy(*o);
  }
}

TEST_F(NavigationWorldTest, LoadingASceneBuildsItsMesh) {
  engine.RegisterScene("Yard", [](engine::Scene& scene) {
    engine::GameObject& ground = scene.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<physics::BoxShape>(Vec3(20, 1, 20)).isStatic = true;
    engine::GameObject& shed = scene.CreateObject("shed");
    shed.transform().SetPosition({0, 1.5f, 0});
    shed.AddComponent<physics::BoxShape>(Vec3(4, 3, 4)).isStatic = true;
    engine::GameObject& hidden = scene.CreateObject("hidden");  // inactive: not part of the level
    // Set inactive before the shape is added; its box would otherwise leave a hole at (5, 5),
    // which the last check looks for.
    hidden.SetActive(false);
    hidden.transform().SetPosition({5, 1.5f, 5});
    hidden.AddComponent<physics::BoxShape>(Vec3(2, 3, 2)).isStatic = true;
  });
  // Taken before the load, so the test can tell that loading built the mesh exactly once, with no
  // call to Build here.
  const uint32_t builds = nav.buildCount();
  ASSERT_TRUE(engine.LoadScene("Yard"));
  EXPECT_EQ(nav.buildCount(), builds + 1);
  ASSERT_TRUE(nav.hasMesh());
  NavPath path;
  ASSERT_TRUE(nav.CalculatePath({0, 0, -6}, {0, 0, 6}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // The straight line is 12 m. Round corners 2.5 m out from the shed's centre the way is 2 * 4.3 +
  // 5, about 13.6 m.
  EXPECT_GT(path.Length(), 12.5f) << "around the shed";
  NavHit hit;
  EXPECT_TRUE(nav.SamplePosition({5, 0, 5}, 0.3f, hit));
}

TEST_F(NavigationWorldTest, LongPathsAreCutToTheCallersMaximum) {
  Ground();
  // Even walls span x = -20 to 12 and odd ones -12 to 20, so the 8 m opening changes sides at each
  // wall, 6 m further on.
  for (int i = 0; i < 6; ++i)  // a slalom of walls from alternate sides
    StaticBox("slalom", {i % 2 ? 4.0f : -4.0f, 1, -15 + 6.0f * i}, {32, 2, 1});
  ASSERT_TRUE(nav.Build());
  NavPath path;
  ASSERT_TRUE(nav.CalculatePath({0, 0, -19}, {0, 0, 19}, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  const size_t full = path.corners.size();
  // Two ends and at least one turn for each of the six walls.
  ASSERT_GE(full, 8u);
  // The limit travels in the path object, so it is set before the call that fills the same object
  // again.
  path.maxCorners = 4;
  ASSERT_TRUE(nav.CalculatePath({0, 0, -19}, {0, 0, 19}, path));
  EXPECT_EQ(path.corners.size(), 4u);
}

TEST_F(NavigationWorldTest, UnusableSettingsFallBackToDefaults) {
  engine::LogCapture log;
  Ground();
  // Settings are read when the mesh is built, so they are changed before Build.
  nav.settings().agentRadius = kNaN;
  nav.settings().cellSize = -1;
  ASSERT_TRUE(nav.Build());
  EXPECT_TRUE(log.AnyContaining("agentRadius"));
  EXPECT_TRUE(log.AnyContaining("cellSize"));
  NavHit hit;
  ASSERT_TRUE(nav.SamplePosition({25, 0, 0}, 10, hit));
  EXPECT_NEAR(hit.position.x, 19.5f, 0.3f);  // the default radius
}

}  // namespace
}  // namespace qorvan::platform::navigation
