/*
 * Walks agents over a small level of ground, wall and pen and checks how they plan, steer, brake
 * and refuse bad requests. A test places an agent, gives it a destination, steps the engine until
 * the agent arrives or time runs out, then compares its position, speed and path state with
 * distances worked out from the layout. The navigation mesh must be built after the boxes are
 * placed and before an agent is sent off; a later build makes agents plan again. Positions are in
 * metres, and tolerances leave room for the mesh's cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavTestLevel.h"
#include "platform/engine/Time.h"

namespace qorvan::platform::navigation {
namespace {

using engine::Vec3;

float Speed(const NavMeshAgent& agent) {
  return glm::length(agent.velocity());
}

// Each test gets a freshly built level, so boxes added by one test do not reach another.
class NavMeshAgentTest : public NavTestLevel {
 protected:
  void SetUp() override {
    Ground();
    Wall();
    Pen();
    ASSERT_TRUE(nav.Build());
  }
  // Requires standing still as well as being close, because an agent may come within range while
  // it is still braking. An agent at rest without a path also passes, since its remaining distance
  // is 0, so tests assert that SetDestination succeeded before waiting on this.
  static bool Arrived(const NavMeshAgent& a) {
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance + 0.01f &&
           Speed(a) < 0.01f;
  }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsAtTheStoppingDistance) {
  NavMeshAgent& agent = Agent({0, 0, -5});
  agent.stoppingDistance = 1;
  ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
  // The straight line is only 10 m and crosses the wall. Round the wall's end at (10, 0, 0) it is
  // about 2 x 11.2 = 22.4 m, so more than 20 shows that the distance is measured along the path.
  EXPECT_GT(agent.remainingDistance(), 20);
  engine::Transform& body = agent.transform();
  float fastest = 0;
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 30,
                       [&] {
                         const Vec3 p = body.position();
                         // Checked on every frame, because an agent that cut through the wall
                         // would still finish at the right place.
                         EXPECT_GT(Clearance(p, {0, 0, 0}, {20, 2, 1}), 0.3f)
                             << "into the wall at " << p.x << ", " << p.z;
                         fastest = std::max(fastest, Speed(agent));
                       }));
  const Vec3 p = body.position();
  EXPECT_NEAR(glm::distance(p, Vec3(0, 0, 5)), 1, 0.1f);
  EXPECT_NEAR(p.y, 0, 0.2f);
  EXPECT_LE(fastest, agent.speed + 1e-3f);
  // The top speed must also be reached; the upper bound alone would pass for an agent that crawls.
  EXPECT_GT(fastest, agent.speed - 0.1f);
  // It faces the way it last walked: toward the destination.
  EXPECT_GT(glm::dot(body.forward(), glm::normalize(Vec3(0, 0, 5) - p)), 0.9f);
  EXPECT_TRUE(agent.hasPath()) << "the path is kept, so remainingDistance keeps answering";
}

TEST_F(NavMeshAgentTest, SpeedsUpAtItsAccelerationUpToItsSpeed) {
  NavMeshAgent& agent = Agent({-15, 0, -15});
  agent.acceleration = 4;
  agent.speed = 2;
  ASSERT_TRUE(agent.SetDestination({15, 0, -15}));
  engine.Step(0.1f);
  // One step of 0.1 s at 4 m/s² gives 0.4 m/s, still well below the limit of 2.
  EXPECT_NEAR(Speed(agent), 0.4f, 0.02f);
  EXPECT_NEAR(agent.velocity().x, 0.4f, 0.02f);
  RunUntil([] { return false; }, 1);
  EXPECT_NEAR(Speed(agent), 2, 0.02f);
  // About 1.1 s have passed in all: 0.5 s to reach 2 m/s, covering 4 / 8 = 0.5 m, then 0.6 s at
  // full speed for another 1.2 m, which ends near x = -13.3.
  EXPECT_NEAR(agent.transform().position().x, -15 + 0.5f + 2 * 0.6f, 0.1f);  // v²/2a, then 2 m/s
}

TEST_F(NavMeshAgentTest, PathIntoThePenIsPartialAndEndsBesideIt) {
  NavMeshAgent& agent = Agent({-10, 0, -10});
  ASSERT_TRUE(agent.SetDestination({10, 0, 10}));
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 30));
  const Vec3 p = agent.transform().position();
  // The larger of the two axis offsets from the pen's centre. The outer faces of its walls lie at
  // 3.25, so a value from 3.2 to 4.3 means the agent stopped outside, within about a metre of a
  // wall.
  const float out = std::max(std::abs(p.x - 10), std::abs(p.z - 10));
  EXPECT_GT(out, 3.2f);
  EXPECT_LT(out, 4.3f);
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsSnappedOntoIt) {
  NavMeshAgent& agent = Agent({15, 0, -15});
  ASSERT_TRUE(agent.SetDestination({23, 3, -15}));  // off the edge and in the air
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
  // The ground ends at x = 20 and the mesh stops short of it by about the agent's radius.
  // destination() gives the snapped point, not the one asked for.
  EXPECT_NEAR(agent.destination().x, 19.5f, 0.3f);
  EXPECT_NEAR(agent.destination().y, 0, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 10));
  EXPECT_NEAR(agent.transform().position().x, agent.destination().x, 0.01f);
  // Farther off than the mesh reaches: refused, and the agent stays put.
  EXPECT_FALSE(agent.SetDestination({60, 0, -15}));
  // A refused request also clears the path to the earlier destination.
  EXPECT_EQ(agent.pathStatus(), NavPathStatus::Invalid);
  EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavMeshAgentTest, WarpPutsTheAgentDownStandingStillWithoutAPath) {
  NavMeshAgent& agent = Agent({0, 0, -5});
  agent.SetDestination({0, 0, 5});
  RunUntil([] { return false; }, 1);
  ASSERT_GT(Speed(agent), 1);
  agent.updatePosition = false;  // a warp moves the transform all the same
  ASSERT_TRUE(agent.Warp({8, 2, -8}));
  // The height of 2 is dropped: the agent is put on the mesh below the requested point.
  EXPECT_NEAR(glm::distance(agent.transform().position(), Vec3(8, 0, -8)), 0, 0.2f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(Speed(agent), 0);
  EXPECT_EQ(agent.remainingDistance(), 0);
  const Vec3 before = agent.transform().position();
  EXPECT_FALSE(agent.Warp({100, 0, 100}));
  // Compared exactly, because a refused warp must not touch the transform at all.
  EXPECT_EQ(agent.transform().position(), before);
  EXPECT_FALSE(agent.Warp({std::numeric_limits<float>::quiet_NaN(), 0, 0}));
  engine.Step(kFrame);
  EXPECT_EQ(agent.transform().position(), before) << "no path: it stays";
}

TEST_F(NavMeshAgentTest, UpdatePositionOffMovesTheAgentButNotTheTransform) {
  NavMeshAgent& agent = Agent({-15, 0, -15});
  agent.updatePosition = false;
  agent.updateRotation = false;
  const engine::Quat turned = engine::QuatFromEuler({0, 90, 0});
  agent.transform().SetRotation(turned);
  const Vec3 start = agent.transform().position();
  ASSERT_TRUE(agent.SetDestination({-15, 0, -5}));
  RunUntil([] { return false; }, 1);
  EXPECT_EQ(agent.transform().position(), start);
  // The agent goes on walking internally and reports where it is through nextPosition(), leaving
  // it to the caller to move the transform. Starting at z = -15, it must have covered more than
  // half a metre.
  EXPECT_GT(agent.nextPosition().z, -14.5f);
  // The dot product of two unit quaternions is 1 when they describe the same rotation, so the body
  // has not turned toward its path.
  EXPECT_NEAR(glm::dot(agent.transform().rotation(), turned), 1, 1e-5f);
}

TEST_F(NavMeshAgentTest, StoppedAgentBrakesHoldsAndResumes) {
  NavMeshAgent& agent = Agent({-15, 0, -15});
  ASSERT_TRUE(agent.SetDestination({15, 0, -15}));
  RunUntil([] { return false; }, 1);
  agent.isStopped = true;
  // Braking from full speed takes speed / acceleration seconds; the extra 0.1 s covers whole
  // frames. After that the speed must be exactly 0, not merely small.
  RunUntil([] { return false; }, agent.speed / agent.acceleration + 0.1f);
  EXPECT_EQ(Speed(agent), 0);
  const Vec3 held = agent.transform().position();
  RunUntil([] { return false; }, 1);
  EXPECT_EQ(agent.transform().position(), held);
  // Stopping only pauses the walk. The path survives, so clearing isStopped is enough to go on,
  // with no new SetDestination.
  EXPECT_TRUE(agent.hasPath());
  agent.isStopped = false;
  EXPECT_TRUE(RunUntil([&] { return Arrived(agent); }, 15));
  EXPECT_NEAR(agent.transform().position().x, 15, 0.1f);
}

TEST_F(NavMeshAgentTest, ResetPathDropsThePathAndTheAgentComesToRest) {
  NavMeshAgent& agent = Agent({-15, 0, -15});
  ASSERT_TRUE(agent.SetDestination({15, 0, -15}));
  RunUntil([] { return false; }, 1);
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  // The distance drops to 0 at once, although the agent still needs its braking time to come to
  // rest.
  EXPECT_EQ(agent.remainingDistance(), 0);
  RunUntil([] { return false; }, agent.speed / agent.acceleration + 0.1f);
  EXPECT_EQ(Speed(agent), 0);
  const Vec3 rest = agent.transform().position();
  RunUntil([] { return false; }, 1);
  EXPECT_EQ(agent.transform().position(), rest);
}

TEST_F(NavMeshAgentTest, PausedTimeHoldsTheAgent) {
  NavMeshAgent& agent = Agent({-15, 0, -15});
  ASSERT_TRUE(agent.SetDestination({15, 0, -15}));
  // The time scale is set through a static call and not on this test's engine, so it is put back
  // to 1 at the end.
  engine::Time::SetTimeScale(0);
  RunUntil([] { return false; }, 1);
  EXPECT_NEAR(agent.transform().position().x, -15, 1e-4f);
  engine::Time::SetTimeScale(1);
}

TEST_F(NavMeshAgentTest, MovedByGameCodeItReplansFromTheNewPlace) {
  NavMeshAgent& agent = Agent({0, 0, -5});
  ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
  RunUntil([] { return false; }, 1);
  agent.transform().SetPosition({3, 0, 8});  // a scripted teleport to the far side of the wall
  engine.Step(kFrame);
  // From (3, 8) to (0, 5) is √18, about 4.24 m. A single step must be enough to drop the old way
  // round the wall and plan from the new place.
  EXPECT_LT(agent.remainingDistance(), 4.3f);
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 15));
  EXPECT_NEAR(glm::distance(agent.transform().position(), agent.destination()), 0, 0.01f);
  EXPECT_NEAR(glm::distance(agent.destination(), Vec3(0, 0, 5)), 0, 0.1f);
}

TEST_F(NavMeshAgentTest, RebuiltMeshIsWalkedAroundToo) {
  NavMeshAgent& agent = Agent({-15, 0, -15});
  ASSERT_TRUE(agent.SetDestination({-15, 0, -5}));
  // The crate covers z from -10.5 to -9.5 across the straight line x = -15 that the agent has
  // already planned. Only the Build() that follows puts it into the mesh.
  StaticBox("late crate", {-15, 1, -10}, {4, 2, 1});  // dropped in the way
  ASSERT_TRUE(nav.Build());
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 15,
                       [&] {
                         const Vec3 p = agent.transform().position();
                         EXPECT_GT(Clearance(p, {-15, 0, -10}, {4, 2, 1}), 0.3f)
                             << "into the crate at " << p.x << ", " << p.z;
                       }));
}

TEST_F(NavMeshAgentTest, DisabledAgentDropsItsPathAndStays) {
  NavMeshAgent& agent = Agent({-15, 0, -15});
  ASSERT_TRUE(agent.SetDestination({15, 0, -15}));
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.hasPath());
  RunUntil([] { return false; }, 1);
  // Disabling stops the agent on the spot; it neither coasts nor finishes its walk.
  EXPECT_NEAR(agent.transform().position().x, -15, 1e-4f);
}

TEST_F(NavMeshAgentTest, BadDestinationsAndPlacesAreRefusedWithAWarning) {
  // Must exist before the agents, since the warning about a bad place is expected as soon as the
  // second one is created, before any step.
  engine::LogCapture log;
  NavMeshAgent& agent = Agent({-15, 0, -15});
  EXPECT_FALSE(agent.SetDestination({std::numeric_limits<float>::infinity(), 0, 0}));
  EXPECT_TRUE(log.AnyContaining("not a finite point"));
  NavMeshAgent& lost = Agent({100, 0, 100});
  EXPECT_TRUE(log.AnyContaining("not near the navigation mesh"));
  EXPECT_FALSE(lost.isOnNavMesh());
  EXPECT_FALSE(lost.SetDestination({0, 0, -5}));
  RunUntil([] { return false; }, 0.5f);
  EXPECT_EQ(lost.transform().position(), Vec3(100, 0, 100));
  // Both agents are named 'agent', so the single match also shows that the well-placed one raised
  // no such warning.
  EXPECT_EQ(log.Count("NavMeshAgent on 'agent' is not near the navigation mesh"), 1)
      << "warned once, not every frame";
}

}  // namespace
}  // namespace qorvan::platform::navigation
