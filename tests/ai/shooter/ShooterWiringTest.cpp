/*
 * Puts the perception scene's AI characters on the shooter package and checks what passes between
 * the two sides. The gun in hand is read through CharacterLink and takes the controller's aim
 * error in return, a shot reaches its victim as an event that brings a target, and a move order to
 * a cover claims a place there. The tests act on the package's actor, run a frame or two so that
 * the change is carried over, and then read the result.
 */
#include "ai/shooter/ShooterWiring.h"

#include <gtest/gtest.h>

#include "ai/runtime/CharacterLink.h"
#include "ai/shooter/ShooterCover.h"
#include "tests/ai/state/PerceptionScene.h"

namespace qorvan::ai::test {
namespace {

using ShooterWiringTest = PerceptionScene;

platform::shooter::Actor& PackageOf(AIController& controller) {
  return *ShooterCharacter::PackageActor(*controller.Actor());
}

TEST_F(ShooterWiringTest, TheBrainReadsTheGunInHandAndAddsItsAimError) {
  AIController& soldier = MakeAi("soldier", {0, 0, 0}, 0);
  platform::shooter::Gun& gun = GiveGun(PackageOf(soldier));
  gun.Kind = platform::shooter::WeaponKind::Sniper;
  // A base error other than zero tells adding from overwriting: if the controller's error replaced
  // it, the sum checked after the tick would be off by 1.
  gun.AimError = 1;
  Frames(1);
  const CharacterLink& link = *CharacterLink::Find();
  HeldGun held;
  ASSERT_TRUE(link.Gun(*soldier.Actor(), held));
  EXPECT_EQ(held.Type, WeaponType::Sniper);
  EXPECT_EQ(held.LoadedBullets, 30);
  EXPECT_EQ(held.TotalBullets, 120);
  soldier.Tick(kFrame);
  EXPECT_FLOAT_EQ(gun.FrameAimError(), 1 + soldier.AimError);
  PackageOf(soldier).InputUnequip();
  Frames(1);
  EXPECT_FALSE(link.Gun(*soldier.Actor(), held));
}

// The victim faces -z and the shooter stands at z = 10, so the target can come from the hit and
// not from sight.
TEST_F(ShooterWiringTest, AHitFromBehindMakesTheShooterTheTarget) {
  AIController& victim = MakeAi("victim", {0, 0, 0}, 0, 180);  // looks away from the shooter
  AIController& shooter = MakeAi("shooter", {0, 0, 10}, 1, 180, false);
  GiveGun(PackageOf(shooter));
  Frames(1);
  PackageOf(shooter).InputFireAt({0, 1.2f, 0});
  Frames(2);
  EXPECT_EQ(Count(victim, AIEvent::GetHit), 1);
  EXPECT_EQ(victim.State.Target, ObjectOf(shooter));
  EXPECT_LT(victim.Actor()->HealthFraction(), 1);
}

TEST_F(ShooterWiringTest, HeadingForACoverHoldsAPlaceInIt) {
  platform::shooter::Cover& cover = MakeCover("crate", {0, 0, 0}, 0, 2, 1);
  platform::shooter::Actor& runner = MakeCharacter("runner", {0, 0, -8}, 0, 0, true);
  ShooterCharacter& character = runner.gameObject().AddComponent<ShooterCharacter>();
  Frames(1);
  // The goal lies 0.6 short of the cover's centre and 7.4 ahead of the runner. The place has to be
  // held through this order, since EnterCover is called after the checks on it.
  runner.InputMoveTo({0, 0, -0.6f}, 1);
  Frames(2);  // the order is carried out late in a frame; the place is taken in the next
  ASSERT_EQ(cover.Users().size(), 1u);
  EXPECT_EQ(cover.Users()[0].actor.get(), &runner);
  EXPECT_EQ(character.RegisteredCover().get(), &ShooterCover::Of(cover));
  runner.EnterCover(cover);
  EXPECT_EQ(character.Cover().get(), &ShooterCover::Of(cover));
  // Turning elsewhere gives the place up.
  runner.ExitCover();
  runner.InputMoveTo({10, 0, -8}, 1);
  Frames(2);
  EXPECT_TRUE(cover.Users().empty());
}

}  // namespace
}  // namespace qorvan::ai::test
