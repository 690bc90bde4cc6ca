/*
 * Runs BurstFire, ArmGun and ArmMelee on characters that carry guns or melee weapons, either one
 * update at a time or until the node stops holding. The progress of a node lives in the
 * ActionState passed to it, so a fresh run needs a fresh state. What the node achieved is read
 * back from the character's weapon package.
 */
#include "ai/library/combat/WeaponActions.h"

#include <gtest/gtest.h>

#include "tests/ai/control/ControlScene.h"

namespace qorvan::ai::test {
namespace {

using platform::engine::Vec3;
using platform::shooter::WeaponKind;

struct BurstCase {
  const char* name;
  float count;
  int phases;  // the phase counter when it finishes
};

class AiBurstFire : public ControlScene, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(AiBurstFire, FinishesAfterCountAndOneBursts) {
  AIController& ai = Ai("ai", {0, 0, 0});
  platform::shooter::Gun& gun = GiveGun(PackageOf(ai));
  // Plenty of ammunition, so that the node ends by its burst count and not because the gun is
  // spent, which would be a failure.
  gun.MagazineSize = gun.LoadedBullets = 1000;
  BurstFire burst;
  burst.Count = Value(GetParam().count);
  burst.Duration = Value(0.1f);
  ActionState values;
  AIResult result;
  RunUntilDone(burst, ai, values, result, 500);
  EXPECT_EQ(result.Type, AIResultType::Finish);
  EXPECT_EQ(values.Count, GetParam().phases);
}

// The phase counter ends at twice the count plus one: (0 + 1) * 2 = 2 and (3 + 1) * 2 = 8. A count
// of zero still fires one burst.
INSTANTIATE_TEST_SUITE_P(Cases, AiBurstFire,
                         ::testing::Values(BurstCase{"Zero", 0, 2}, BurstCase{"Three", 3, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlScene, BurstFireCannotGoOnWithAGunThatIsSpent) {
  AIController& ai = Ai("ai", {0, 0, 0});
  ActionState values;
  EXPECT_EQ(Step(BurstFire(), ai, values).Type, AIResultType::Failure);  // no gun
  platform::shooter::Gun& gun = GiveGun(PackageOf(ai));
  // Both counts are cleared, as spare bullets would still allow a reload.
  gun.LoadedBullets = gun.SpareBullets = 0;
  EXPECT_EQ(Step(BurstFire(), ai, values).Type, AIResultType::Failure);
}

class AiArmGun : public ControlScene {
 protected:
  // A character holding a pistol, with a shotgun in its inventory.
  AIController& Armed() {
    AIController& ai = Ai("ai", {0, 0, 0});
    // The gun given first is the one in hand once the frame has run. The tests rely on that order.
    GiveGun(PackageOf(ai)).Kind = WeaponKind::Pistol;
    GiveGun(PackageOf(ai)).Kind = WeaponKind::Shotgun;
    Frames(1);
    return ai;
  }
  AIResult Arm(AIController& ai, WeaponType type, bool givenOnly, int frames = 60) {
    ArmGun arm;
    arm.Weapon = Value(type);
    arm.GivenTypeOnly = Value(givenOnly);
    ActionState values;
    AIResult result;
    RunUntilDone(arm, ai, values, result, frames);
    return result;
  }
};

TEST_F(AiArmGun, GivenTypeOnlyFailsWithoutThatGunEvenWithOthers) {
  AIController& ai = Armed();
  EXPECT_EQ(Arm(ai, WeaponType::Rifle, true).Type, AIResultType::Failure);
  // Without the restriction any gun will do, so the node finishes with what the character has.
  EXPECT_EQ(Arm(ai, WeaponType::Rifle, false).Type, AIResultType::Finish);
  EXPECT_EQ(PackageOf(ai).CurrentGun()->Kind, WeaponKind::Pistol);  // the first gun carried
}

TEST_F(AiArmGun, FinishesOnlyOnceTheWantedGunIsInHand) {
  AIController& ai = Armed();
  // Something must already be equipped, or the next step would hold for want of any gun and not
  // because it is the wrong one.
  ASSERT_TRUE(PackageOf(ai).IsEquipped());
  ArmGun arm;
  arm.Weapon = Value(WeaponType::Shotgun);
  ActionState values;
  // The pistol in hand is equipped, but it is not what was asked for.
  EXPECT_EQ(Step(arm, ai, values).Type, AIResultType::Hold);
  AIResult result;
  const int updates = RunUntilDone(arm, ai, values, result, 60);
  EXPECT_EQ(result.Type, AIResultType::Finish);
  EXPECT_EQ(PackageOf(ai).CurrentGun()->Kind, WeaponKind::Shotgun);
  // Adds the single update made before the loop. The node may not finish before the full equip
  // time has passed.
  EXPECT_GE(static_cast<float>(updates + 1) * kFrame, PackageOf(ai).EquipTime);
}

TEST_F(ControlScene, ArmMeleeLooksForTheMeleeWeaponsType) {
  AIController& ai = Ai("ai", {0, 0, 0});
  GiveGun(PackageOf(ai));
  GiveMelee(PackageOf(ai)).Kind = WeaponKind::Machete;
  ArmMelee arm;
  ActionState values;
  AIResult result;
  // The weapon asked for is left at its default, a fist, while the character carries a machete, so
  // this run fails.
  arm.GivenTypeOnly = Value(true);  // a fist is asked for
  RunUntilDone(arm, ai, values, result, 60);
  EXPECT_EQ(result.Type, AIResultType::Failure);
  arm.Weapon = Value(WeaponType::Machete);
  // Starts the second run from scratch instead of from the state the failed one left behind.
  values = ActionState();
  RunUntilDone(arm, ai, values, result, 60);
  EXPECT_EQ(result.Type, AIResultType::Finish);
  EXPECT_TRUE(PackageOf(ai).CurrentWeapon().melee);
}

}  // namespace
}  // namespace qorvan::ai::test
