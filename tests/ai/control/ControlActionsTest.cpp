#include "ai/control/ControlActions.h"

#include <gtest/gtest.h>

#include "ai/control/ControlExtensions.h"
#include "tests/ai/control/ControlScene.h"

namespace qorvan::ai::test {
namespace {

using platform::engine::Vec3;

struct ReloadCase {
  const char* name;
  bool hasGun;
  int loaded;
  int spare;
  AIResultType result;
  bool reloads;
};

class AiControlReload : public ControlScene, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(AiControlReload, ReloadsOnlyAnEmptyGunAndJudgesTheOutcome) {
  const ReloadCase& c = GetParam();
  AIController& ai = Ai("ai", {0, 0, 0});
  if (c.hasGun) {
    platform::shooter::Gun& gun = GiveGun(PackageOf(ai));
    gun.LoadedBullets = c.loaded;
    gun.SpareBullets = c.spare;
  }
  Reload reload;
  ActionState values;
  AIResult result;
  bool sawReloading = false;
  for (int i = 0; i < 200; ++i) {
    result = Step(reload, ai, values);
    sawReloading = sawReloading || PackageOf(ai).IsReloading();
    if (result.Type != AIResultType::Hold) break;
  }
  EXPECT_EQ(result.Type, c.result);
  EXPECT_EQ(sawReloading, c.reloads);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AiControlReload,
    ::testing::Values(ReloadCase{"HalfFull", true, 15, 90, AIResultType::Success, false},
                      ReloadCase{"EmptyWithSpares", true, 0, 90, AIResultType::Success, true},
                      ReloadCase{"EmptyWithNothingToLoad", true, 0, 0, AIResultType::Failure,
                                 false},
                      ReloadCase{"NoGun", false, 0, 0, AIResultType::Failure, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlScene, FireWithAnEmptyGunReloadsOnlyWhenAllowedTo) {
  AIController& ai = Ai("ai", {0, 0, 0});
  platform::shooter::Gun& gun = GiveGun(PackageOf(ai));
  gun.LoadedBullets = 0;
  Fire fire;
  fire.AutoReload = Value(false);
  ActionState values;
  EXPECT_EQ(Step(fire, ai, values).Type, AIResultType::Failure);
  EXPECT_FALSE(PackageOf(ai).IsReloading());

  fire.AutoReload = Value(true);
  EXPECT_EQ(Step(fire, ai, values).Type, AIResultType::Hold);
  EXPECT_TRUE(PackageOf(ai).IsReloading());
  for (int i = 0; i < 150; ++i) Step(fire, ai, values);
  EXPECT_LT(gun.LoadedBullets, gun.MagazineSize);  // reloaded, then fired
}

TEST_F(ControlScene, MeleeActionsAndArmingFailWithNothingToUse) {
  AIController& ai = Ai("ai", {0, 0, 0});
  ActionState values;
  EXPECT_EQ(Step(Hit(), ai, values).Type, AIResultType::Failure);
  EXPECT_EQ(Step(Block(), ai, values).Type, AIResultType::Failure);
  EXPECT_EQ(Step(ArmAnyGun(), ai, values).Type, AIResultType::Failure);
  EXPECT_EQ(Step(Fire(), ai, values).Type, AIResultType::Failure);
}

TEST_F(ControlScene, ArmAnyGunTakesTheFirstGunAfterADisarm) {
  AIController& ai = Ai("ai", {0, 0, 0});
  platform::shooter::Actor& actor = PackageOf(ai);
  GiveMelee(actor);
  platform::shooter::Gun& gun = GiveGun(actor);
  ActionState values;
  AIResult result;
  RunUntilDone(Disarm(), ai, values, result, 10);
  EXPECT_EQ(result.Type, AIResultType::Finish);
  ASSERT_TRUE(actor.IsUnequipped());

  values = ActionState();
  const int updates = RunUntilDone(ArmAnyGun(), ai, values, result, 100);
  EXPECT_EQ(result.Type, AIResultType::Finish);
  EXPECT_EQ(actor.CurrentGun(), &gun);
  // The equip takes its time: no finish before it is over.
  EXPECT_GE(static_cast<float>(updates) * kFrame, actor.EquipTime);
}

// A gun put away is still the character's gun: the extension takes it up again, then fires.
TEST_F(ControlScene, FireExtensionArmsAPutAwayGunBeforeFiring) {
  AIController& ai = Ai("ai", {0, 0, 0});
  platform::shooter::Actor& actor = PackageOf(ai);
  platform::shooter::Gun& gun = GiveGun(actor);
  ActionState disarm;
  AIResult result;
  RunUntilDone(Disarm(), ai, disarm, result, 10);
  ASSERT_TRUE(actor.IsUnequipped());
  FireExtension fire;
  ExtensionState values;
  for (int i = 0; i < 60 && gun.LoadedBullets == gun.MagazineSize; ++i) Step(fire, ai, values);
  EXPECT_EQ(actor.CurrentGun(), &gun);
  EXPECT_LT(gun.LoadedBullets, gun.MagazineSize);
}

// Default Wait 0.25 s and Duration 1 s: a quarter-second pause, a second of fire, and again.
TEST_F(ControlScene, BurstFireExtensionPausesThenFiresForTheDuration) {
  AIController& ai = Ai("ai", {0, 0, 0});
  platform::shooter::Gun& gun = GiveGun(PackageOf(ai));
  gun.MagazineSize = gun.LoadedBullets = 1000;
  gun.FireRate = 1000;
  BurstFireExtension burst;
  burst.Target = Value(Vec3(0, 1, 10), ValueType::Vector3);
  ExtensionState values;
  int firstShot = -1;
  int lastShotOfBurst = -1;
  for (int i = 1; i <= 100; ++i) {
    const int before = gun.LoadedBullets;
    Step(burst, ai, values);
    const bool fired = gun.LoadedBullets < before;
    if (fired && firstShot < 0) firstShot = i;
    if (fired && values.Count == 1) lastShotOfBurst = i;
  }
  // 0.25 s is 12.5 frames: the pause ends in the 13th update, the burst fires from the next.
  EXPECT_EQ(firstShot, 14);
  // Then a shot every update while the burst lasts, one second long.
  EXPECT_EQ(lastShotOfBurst - firstShot + 1, 50);
  EXPECT_GE(values.Count, 2);
}

// An empty magazine ends the burst at once; the pause that follows reloads instead of being
// skipped, so no burst is wasted on an empty gun. The burst lasts longer than the pause would.
TEST_F(ControlScene, BurstFireExtensionReloadsInThePauseAfterAnEmptyBurst) {
  AIController& ai = Ai("ai", {0, 0, 0});
  platform::shooter::Gun& gun = GiveGun(PackageOf(ai));
  gun.LoadedBullets = 20;
  gun.FireRate = 1000;
  gun.ReloadTime = 0.1f;
  BurstFireExtension burst;
  burst.Duration = Value(100.0f);
  ExtensionState values;
  for (int i = 0; i < 200 && values.Count < 2; ++i) Step(burst, ai, values);
  ASSERT_EQ(values.Count, 2);
  EXPECT_EQ(gun.LoadedBullets, 0);
  for (int i = 0; i < 100 && values.Count == 2; ++i) Step(burst, ai, values);
  ASSERT_EQ(values.Count, 3);
  EXPECT_GT(gun.LoadedBullets, 0);
  Step(burst, ai, values);
  EXPECT_EQ(values.Count, 3);
}

}  // namespace
}  // namespace qorvan::ai::test
