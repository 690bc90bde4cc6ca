/*
 * Plays short scenes with shooter characters and checks movement, cover, death, grenades, melee
 * and search points. A test builds its scene, gives orders through the Input methods and then runs
 * Frames, and the effects are looked at after that. Orders lapse when they are not repeated, so
 * lasting actions are ordered again before each frame. Damage and resurrection are called directly
 * and need no frame.
 */
#include "platform/shooter/Actor.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/shooter/Grenade.h"
#include "platform/shooter/Melee.h"
#include "platform/shooter/SearchPoint.h"
#include "tests/platform/shooter/ShooterScene.h"

namespace qorvan::platform::shooter::test {
namespace {

using ActorTest = ShooterScene;

TEST_F(ActorTest, PathFindingWalkGoesAroundAWall) {
  Ground();
  Wall("wall", {0, 0, 0}, {10, 3, 1});
  Actor& walker = MakeCharacter("walker", {0, 0, -6}, 0, 0, true);
  int orders = 0;
  walker.MoveOrdered.Subscribe([&](const engine::Vec3&) { ++orders; });
  const engine::Vec3 goal(0, 0, 6);
  // This adds up simulated seconds, not distance. The loop ends on arrival within 0.3 of the goal
  // or after 20 seconds, so the check below fails if the walker never gets there.
  float walked = 0;
  for (; walked < 20 && glm::distance(walker.transform().position(), goal) > 0.3f;
       walked += kFrame) {
    walker.InputMoveTo(goal, 1);
    Frames(1);
  }
  EXPECT_LT(walked, 20);
  EXPECT_EQ(orders, 1);  // the same order again keeps the planned path
  // Without an order the character stops.
  Frames(2);
  EXPECT_FALSE(walker.Motor()->HasDestination());
  EXPECT_EQ(walker.MoveDirection(), engine::Vec3(0));
}

TEST_F(ActorTest, DirectStepsTurnsAndCrouching) {
  Ground();
  Actor& actor = MakeCharacter("actor", {0, 0, 0});
  actor.InputMovement({1, 0, 0}, 0.5f);
  actor.InputLook({0, 0, -10});  // turn round at 360 degrees a second
  actor.InputCrouch();
  Frames(1);
  // The second argument of InputMovement scales the run speed. The crouch ordered in the same
  // frame does not shorten this step.
  const float step = actor.Motor()->RunSpeed * 0.5f * kFrame;
  EXPECT_NEAR(actor.transform().position().x, step, 1e-4f);
  EXPECT_TRUE(actor.IsCrouching());
  EXPECT_NEAR(actor.TopPosition().y, actor.Motor()->CrouchHeight, 1e-4f);
  // Half a turn takes half a second at that rate, so the look order is repeated until it is
  // complete. The crouch order is not repeated, and the actor stands up again.
  for (int i = 0; i < 40; ++i) {
    actor.InputLook({0, 0, -10});
    Frames(1);
  }
  EXPECT_NEAR(actor.Forward().z, -1, 1e-3f);
  EXPECT_FALSE(actor.IsCrouching());  // the order lapsed
  // An order that is not a number is no order.
  const engine::Vec3 before = actor.transform().position();
  // If a NaN got into the position, it would stay there, and the comparison below would fail
  // because NaN is unequal even to itself.
  actor.InputMovement({std::nanf(""), 0, 0}, 1);
  Frames(1);
  EXPECT_EQ(actor.transform().position(), before);
}

TEST_F(ActorTest, TakesTheNearestCoverInReachAndLeavesByWalkingAway) {
  Ground();
  Cover& near = MakeCover("near", {0, 0, 0}, 0, 2, 1);
  MakeCover("far", {0, 0, 5}, 0, 2, 1);
  Actor& actor = MakeCharacter("actor", {0.5f, 0, -1.2f});
  int entered = 0, left = 0;
  actor.EnteredCover.Subscribe([&](Cover&) { ++entered; });
  actor.LeftCover.Subscribe([&] { ++left; });
  actor.InputTakeCover();
  Frames(1);
  EXPECT_EQ(actor.Cover(), &near);
  // The actor is already in cover, so the repeated order must not raise EnteredCover again.
  actor.InputTakeCover();
  Frames(1);
  EXPECT_EQ(entered, 1);
  // The actor is placed 4 units from the cover line, out of reach. The next frame lets go of the
  // cover, and the later order finds nothing to take.
  actor.transform().SetPosition({0.5f, 0, -4});
  Frames(1);
  EXPECT_EQ(actor.Cover(), nullptr);
  EXPECT_EQ(left, 1);
  actor.InputTakeCover();  // nothing in reach
  Frames(1);
  EXPECT_EQ(actor.Cover(), nullptr);
}

TEST_F(ActorTest, DeathStopsTheCharacterUntilItIsBroughtBack) {
  Ground();
  Actor& actor = MakeCharacter("actor", {0, 0, 0});
  int deaths = 0, returns = 0;
  actor.Died.Subscribe([&] { ++deaths; });
  actor.Resurrected.Subscribe([&] { ++returns; });
  // More than the full health of 100, so the actor dies within this call. The move ordered
  // afterwards is ignored.
  actor.Health()->Deal(150);
  EXPECT_FALSE(actor.IsAlive());
  actor.InputMovement({1, 0, 0}, 1);
  Frames(1);
  EXPECT_EQ(actor.transform().position(), engine::Vec3(0));
  actor.Resurrect(40);
  EXPECT_TRUE(actor.IsAlive());
  EXPECT_FLOAT_EQ(actor.Health()->Health, 40);
  // Health is 40 after the return, so 50 kills again. That makes two deaths but a single return.
  actor.Health()->Deal(50);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(returns, 1);
}

TEST_F(ActorTest, GrenadeFliesLandsAndHurtsWhoStandsNearIt) {
  Ground();
  Actor& thrower = MakeCharacter("thrower", {0, 0, 0}, 0);
  Actor& close = MakeCharacter("close", {0, 0, 8}, 1);
  Actor& far = MakeCharacter("far", {0, 0, 14}, 1);
  engine::GameObject& object = engine.CreateObject("grenade");
  Grenade& grenade = object.AddComponent<Grenade>();
  // The grenade waits in hand as an inactive object, and the throw must activate and register it.
  object.SetActive(false);
  thrower.Grenade = &grenade;
  thrower.InputThrowGrenade({0, 0, 8});
  Frames(1);
  EXPECT_TRUE(thrower.IsThrowing());
  EXPECT_TRUE(grenade.IsActivated());
  ASSERT_EQ(registry.Grenades.Count(), 1u);
  EXPECT_EQ(thrower.Grenade.get(), nullptr);  // thrown: none left in hand
  int explosions = 0;
  grenade.Exploded.Subscribe([&] { ++explosions; });
  // The cast drops a partial frame, so two extra frames make sure that the fuse has run out.
  Frames(static_cast<int>(grenade.Fuse / kFrame) + 2);
  EXPECT_EQ(explosions, 1);
  EXPECT_EQ(registry.Grenades.Count(), 0u);
  EXPECT_NEAR(grenade.transform().position().z, 8, 0.5f);
  // The target stands where the grenade lands and is hurt, while the one 6 units further on keeps
  // full health.
  EXPECT_LT(close.Health()->Health, 100);
  EXPECT_FLOAT_EQ(far.Health()->Health, 100);

  std::array<engine::Vec3, 128> path;
  // The result is the number of points written to the array. The last lies at the target, the
  // middle one is higher than the start at 1, and a target with a NaN gives 0 points.
  const int points = Grenade::PlotPath({0, 1, 0}, {0, 0, 12}, 12, 0.05f, path);
  ASSERT_GT(points, 2);
  EXPECT_NEAR(path[static_cast<size_t>(points - 1)].z, 12, 1e-3f);
  EXPECT_GT(path[static_cast<size_t>(points / 2)].y, 1);
  EXPECT_EQ(Grenade::PlotPath({0, 0, 0}, {std::nanf(""), 0, 0}, 12, 0.05f, path), 0);
}

TEST_F(ActorTest, MeleeReachesOnlyWhoStandsInFrontAndBlockingSoftensIt) {
  Ground();
  Actor& attacker = MakeCharacter("attacker", {0, 0, 0}, 0);
  Melee& fists = attacker.gameObject().AddComponent<Melee>();
  attacker.Weapons.push_back({{}, &fists});
  Actor& ahead = MakeCharacter("ahead", {0, 0, 1}, 1);
  Actor& behind = MakeCharacter("behind", {0, 0, -1}, 1);
  Melee& guard = ahead.gameObject().AddComponent<Melee>();
  ahead.Weapons.push_back({{}, &guard});
  Frames(1);
  attacker.InputMelee();
  Frames(1);
  EXPECT_FLOAT_EQ(ahead.Health()->Health, 100 - fists.Damage);
  EXPECT_FLOAT_EQ(behind.Health()->Health, 100);
  // Waits out the cooldown, with one more frame for the part lost in the cast, so that the second
  // blow can strike.
  Frames(static_cast<int>(fists.Cooldown / kFrame) + 1);
  // The block is ordered a frame ahead of the blow and again in the blow's own frame, so the guard
  // is already up when it lands.
  ahead.InputBlock();
  Frames(1);
  ahead.InputBlock();
  attacker.InputMelee();
  Frames(1);
  // The first blow did full damage and the second was scaled by BlockFactor. A Damage of 20 and a
  // factor of 0.5, for example, would leave 100 - 20 - 10 = 70.
  EXPECT_FLOAT_EQ(ahead.Health()->Health, 100 - fists.Damage * (1 + ahead.BlockFactor));
}

TEST_F(ActorTest, SearchPointsLieAlongEveryCoverInBlocks) {
  Ground();
  MakeCover("a", {0, 0, 0}, 0, 2, 1);
  MakeCover("b", {20, 0, 0}, 0, 8, 1);
  SearchPoints& points = engine.System<SearchPoints>();
  points.Refresh();
  // Three points for each cover. Point 1 is the middle of the short cover, with points 0 and 2 as
  // neighbours, and -1 means that there is no neighbour on that side.
  ASSERT_EQ(points.Points().size(), 6u);
  EXPECT_EQ(points.Points()[1].Left, 0);
  EXPECT_EQ(points.Points()[1].Right, 2);
  EXPECT_EQ(points.Points()[0].Left, -1);
  // The short cover's points make one block; the long one's lie 4 m apart, a block each.
  EXPECT_EQ(points.Blocks().size(), 4u);
  EXPECT_GT(points.Points()[0].Visibility, 0);
}

}  // namespace
}  // namespace qorvan::platform::shooter::test
