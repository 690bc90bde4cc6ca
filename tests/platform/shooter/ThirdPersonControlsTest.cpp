/*
 * Drives a player's character through simulated touches and buttons, and checks the aim, the
 * firing and the cover mode that result. Input goes into the feed and takes effect when frames are
 * run, so the order of feed calls and frames is part of each test. The last two tests need no
 * player: one fires a gun directly to check its hit handler, the other moves an object under a
 * rider.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/shooter/CharacterPlatform.h"
#include "platform/shooter/ThirdPersonController.h"
#include "platform/shooter/ThirdPersonInput.h"
#include "platform/weapons/Damageable.h"
#include "tests/platform/shooter/ShooterScene.h"

namespace qorvan::platform::shooter::test {
namespace {

class ThirdPersonControls : public ShooterScene {
 protected:
  // A player-driven character: input, controller and a gun, facing +z.
  Actor& Player(const Vec3& position) {
    Actor& actor = MakeCharacter("player", position);
    input = &actor.gameObject().AddComponent<ThirdPersonInput>();
    controller = &actor.gameObject().AddComponent<ThirdPersonController>();
    GiveGun(actor);
    return actor;
  }
  input::InputFeed& feed() { return engine.System<input::InputSystem>().feed(); }

  // Both stay null until Player has run, so a test that reads them must call it first.
  ThirdPersonInput* input = nullptr;
  ThirdPersonController* controller = nullptr;
};

TEST_F(ThirdPersonControls, DragTurnsTheAimAndWildValuesAreIgnored) {
  Ground();
  Player({0, 0, 0});
  Frames(1);
  feed().TouchDown(0, {100, 100});
  // The touch gets a frame of its own, so the move that follows is measured from (100, 100).
  Frames(1);
  feed().TouchMove(0, {150, 80});  // right and up
  Frames(1);
  // 50 to the right turns the yaw up; screen y falls by 20, which raises the pitch.
  EXPECT_NEAR(input->Yaw(), 50 * input->Sensitivity, 1e-4f);
  EXPECT_NEAR(input->Pitch(), 20 * input->Sensitivity, 1e-4f);

  const float yaw = input->Yaw();
  const float pitch = input->Pitch();
  // Values that are not finite are dropped, whereas a finite pitch out of range, as below, is cut
  // to the limit.
  input->SetAim(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(input->Yaw(), yaw);
  EXPECT_EQ(input->Pitch(), pitch);
  input->SetAim(0, 500);
  EXPECT_EQ(input->Pitch(), input->MaxPitch);
}

TEST_F(ThirdPersonControls, FireButtonShootsAlongTheAim) {
  Ground();
  Actor& actor = Player({0, 0, 0});
  Actor& enemy = MakeCharacter("enemy", {0, 0, 10}, 1);
  Frames(2);
  input->SetAim(0, -5);  // from the eyes down onto the body
  const float health = enemy.Health()->Health;
  feed().ButtonDown(input->FireButton);
  // The button is held over two frames. How many shots that gives is left open, so the checks only
  // ask for less health and fewer bullets.
  Frames(2);
  feed().ButtonUp(input->FireButton);
  Frames(1);
  EXPECT_LT(enemy.Health()->Health, health);
  EXPECT_LT(actor.CurrentGun()->LoadedBullets, actor.CurrentGun()->MagazineSize);
}

TEST_F(ThirdPersonControls, CoverModeKeepsTheCharacterInTheNearestCover) {
  Ground();
  Actor& actor = Player({0, 0, 0});
  // The user line lies 0.75 m behind the cover's middle, at z = 0.15, which is within easy reach
  // of the character at the origin.
  MakeCover("cover", {0, 0, 0.9f}, 0, 2, 1);
  Frames(2);
  EXPECT_EQ(actor.Cover(), nullptr);
  controller->SetCoverMode(true);
  Frames(2);
  ASSERT_NE(actor.Cover(), nullptr);
  // The mode is still on, so leaving the cover lasts only until the controller takes it again.
  actor.ExitCover();
  Frames(2);
  EXPECT_NE(actor.Cover(), nullptr);
}

TEST_F(ThirdPersonControls, GunHitHandlerDecidesWhetherTheHitObjectHears) {
  Ground();
  Actor& shooter = MakeCharacter("shooter", {0, 0, 0});
  Gun& gun = GiveGun(shooter);
  // Two shots are fired with no frame between them, so there must be no wait after the first.
  gun.FireRate = 0;
  Actor& target = MakeCharacter("target", {0, 0, 10}, 1);
  Frames(1);
  std::vector<engine::GameObject*> seen;
  for (const bool handled : {true, false}) {
    // Returning true means the hit is dealt with and the target keeps its health; false lets the
    // damage through. The handler is called either way, so the target is seen twice.
    gun.HitHandler = [&seen, handled](const physics::RaycastHit& hit) {
      seen.push_back(hit.object);
      return handled;
    };
    const float before = target.Health()->Health;
    // The ray starts inside the shooter's own capsule, yet only the target may be reported.
    ASSERT_TRUE(gun.Fire({0, 1, 0}, {0, 1, 10}, &shooter.gameObject()));
    EXPECT_EQ(target.Health()->Health < before, !handled);
  }
  EXPECT_EQ(seen, (std::vector<engine::GameObject*>{&target.gameObject(), &target.gameObject()}));
}

TEST_F(ThirdPersonControls, PlatformCarriesTheCharacterOnlyWhileEnabled) {
  engine::GameObject& lift = engine.CreateObject("lift");
  engine::GameObject& rider = engine.CreateObject("rider");
  rider.transform().SetPosition({1, 0, 0});
  auto& ride = rider.AddComponent<CharacterPlatform>();
  ride.Ground = &lift;
  // Lets the ride note where the lift stands; later moves are measured from there.
  Frames(1);
  lift.transform().SetPosition({0, 2, 3});
  Frames(1);
  EXPECT_EQ(rider.transform().position(), Vec3(1, 2, 3));
  ride.SetEnabled(false);
  lift.transform().SetPosition({0, 0, 0});
  Frames(1);
  // The ride must start from the lift's new position. Measured from the old one, the rider would
  // be dragged by (0, -2, -3).
  ride.SetEnabled(true);  // what the lift did meanwhile is not followed
  Frames(1);
  EXPECT_EQ(rider.transform().position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace qorvan::platform::shooter::test
