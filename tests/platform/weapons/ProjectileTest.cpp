/*
 * Fires projectiles at box shapes and checks what they strike, when they are put away and how the
 * pool reuses them. The fixture supplies the shooter, gun, launcher and pool; a test places its
 * targets, calls Fire, then lets time pass with Run. A hit is observed in two places, the target's
 * own HitCounter and the launcher's Hit event. The timings rest on a speed of 50 m per second, so
 * a change of the fixture's speed moves them all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/platform/weapons/WeaponsFixture.h"

namespace qorvan::platform::weapons {
namespace {

using ProjectileTest = WeaponsFixture;

TEST_F(ProjectileTest, TravelsThenHitsAShapeAndCallsTheDamageHook) {
  HitCounter& target = Target({0, 1.4f, 10});
  int reported = 0;
  launcher->Hit.Subscribe([&](const ProjectileHit& h) {
    ++reported;
    EXPECT_EQ(h.object, &target.gameObject());
  });
  ASSERT_TRUE(gun->Fire());
  // The target's face is at z = 9.5, and 0.1 s covers 5 m, so the shot must still be in the air
  // here.
  Run(0.1f);  // 5 m of the 9.3 to the target's face
  EXPECT_TRUE(target.hits.empty());
  EXPECT_EQ(pool->inFlightCount(), 1);

  // 0.3 s in all would carry the shot 15 m, well past the face.
  Run(0.2f);
  ASSERT_EQ(target.hits.size(), 1u);
  const ProjectileHit& hit = target.hits[0];
  EXPECT_FLOAT_EQ(hit.damage, 12);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
  // The normal points back at the shooter, against the direction of flight.
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  EXPECT_EQ(hit.shooter, shooter);
  EXPECT_EQ(hit.object, &target.gameObject());
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(pool->inFlightCount(), 0);
}

struct ObstacleCase {
  const char* name;
  bool ownedByShooter;
  bool targetHit;
};

void PrintTo(const ObstacleCase& c, std::ostream* os) {
  *os << c.name;
}

// The wall at z = 4 stands between the gun and the target at z = 10. As a child of the shooter it
// is passed through and the target is struck; with no parent it takes the hit itself.
class ProjectileObstacle : public WeaponsFixture,
                           public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ProjectileObstacle, StopsAtTheFirstShapeThatIsNotTheShooters) {
  const ObstacleCase& c = GetParam();
  HitCounter& target = Target({0, 1.4f, 10});
  engine::GameObject& wall =
      engine.CreateObject("Wall", c.ownedByShooter ? &shooter->transform() : nullptr);
  wall.transform().SetPosition({0, 1.4f, 4});
  wall.AddComponent<physics::BoxShape>(Vec3(2, 2, 0.2f));
  engine::GameObject* struck = nullptr;
  launcher->Hit.Subscribe([&](const ProjectileHit& h) { struck = h.object; });

  gun->Fire();
  Run(0.5f);
  EXPECT_EQ(target.hits.size(), c.targetHit ? 1u : 0u);
  EXPECT_EQ(struck, c.targetHit ? &target.gameObject() : &wall);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ProjectileObstacle,
                         ::testing::Values(ObstacleCase{"ShootersOwnShield", true, true},
                                           ObstacleCase{"Wall", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gap to the post is 0.25, so radii 0 and 0.2 miss and 0.3 touches. A test along the centre
// line alone would miss in all three cases.
struct SweepCase {
  float radius;
  bool hits;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << "radius " << c.radius;
}

class ProjectileSweep : public WeaponsFixture, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(ProjectileSweep, ABallTouchesWhatPassesBesideItsLine) {
  // A thin post whose near side is 0.25 m from the line of fire.
  HitCounter& post = Target({0.35f, 1.4f, 8}, {0.2f, 3, 0.2f});
  launcher->projectileRadius = GetParam().radius;
  gun->Fire();
  Run(0.5f);
  EXPECT_EQ(post.hits.size(), GetParam().hits ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Radii, ProjectileSweep,
                         ::testing::Values(SweepCase{0, false}, SweepCase{0.2f, false},
                                           SweepCase{0.3f, true}),
                         [](const auto& info) {
                           // Test names may not contain a decimal point, so 0.2 becomes Radius20.
                           // Rounding keeps a float product just under a whole number from being
                           // cut down.
                           return "Radius" + std::to_string(std::lround(info.param.radius * 100));
                         });

TEST_F(ProjectileTest, IsPutAwayAtTheEndOfItsRange) {
  launcher->range = 5;
  gun->Fire();
  // 4 m flown of a range of 5, so still in flight; the next 0.1 s brings it to 9 m and past the
  // end.
  Run(0.08f);
  EXPECT_EQ(pool->inFlightCount(), 1);
  Run(0.1f);
  EXPECT_EQ(pool->inFlightCount(), 0);
  Target({0, 1.4f, 6});  // beyond the range: never reached
  gun->Fire();
  Run(0.5f);
  EXPECT_EQ(pool->inFlightCount(), 0);
}

TEST_F(ProjectileTest, ShotsReuseThePooledProjectiles) {
  // The face is at z = 4.5, reached in under 0.1 s, so each shot is back in the pool before the
  // next one leaves.
  HitCounter& target = Target({0, 1.4f, 5});
  // 25 shots are fired in all, so the gun cannot run dry during the test.
  launcher->ammunition = launcher->magazineSize = 100;
  for (int i = 0; i < 10; ++i) {
    gun->Fire();
    Run(0.2f);
  }
  EXPECT_EQ(target.hits.size(), 10u);
  EXPECT_EQ(pool->createdCount(), 2);  // the prewarmed ones

  // A volley larger than the pool grows it once; the next volleys fit.
  for (int volley = 0; volley < 3; ++volley) {
    // All five leave with no time between them, so two pooled projectiles are not enough and three
    // more are created.
    for (int i = 0; i < 5; ++i) gun->Fire();
    EXPECT_EQ(pool->inFlightCount(), 5);
    Run(0.2f);
  }
  EXPECT_EQ(pool->createdCount(), 5);
  // 10 single shots and 3 volleys of 5.
  EXPECT_EQ(target.hits.size(), 25u);
}

}  // namespace
}  // namespace qorvan::platform::weapons
