#include <gtest/gtest.h>

#include "tests/platform/weapons/WeaponsFixture.h"

namespace qorvan::platform::weapons {
namespace {

using GunControllerTest = WeaponsFixture;

TEST_F(GunControllerTest, FiringSpendsAmmunitionUntilEmptyAndRefillFillsEveryLauncher) {
  launcher->ammunition = 2;
  launcher->magazineSize = 5;
  EXPECT_TRUE(gun->Fire());
  EXPECT_TRUE(gun->Fire());
  EXPECT_FALSE(gun->Fire());
  EXPECT_EQ(gun->CurrentAmmunition(), 0);
  EXPECT_EQ(pool->inFlightCount(), 2);  // the empty pull sent nothing
  gun->Refill();
  EXPECT_EQ(gun->CurrentAmmunition(), 5);
}

TEST_F(GunControllerTest, TheCurrentLauncherFiresAndABadIndexIsRefused) {
  // A second gun whose launchers are found on its children when it is created.
  engine::GameObject& rig = engine.CreateObject("Rig", &shooter->transform());
  rig.SetActive(false);
  auto& rifle = rig.AddComponent<GunController>();
  Launcher* barrels[2];
  for (Launcher*& barrel : barrels) {
    barrel = &engine.CreateObject("Barrel", &rig.transform()).AddComponent<Launcher>();
    barrel->pool = pool;
  }
  barrels[1]->ammunition = 7;
  rig.SetActive(true);
  ASSERT_EQ(rifle.launchers.size(), 2u);
  EXPECT_EQ(barrels[0]->owner.get(), &rig);  // no owner named: the gun's object

  EXPECT_TRUE(rifle.SelectLauncher(1));
  EXPECT_EQ(rifle.CurrentAmmunition(), 7);
  EXPECT_TRUE(rifle.Fire());
  EXPECT_EQ(barrels[1]->ammunition, 6);
  EXPECT_EQ(barrels[0]->ammunition, 30);

  EXPECT_FALSE(rifle.SelectLauncher(2));
  EXPECT_FALSE(rifle.SelectLauncher(-1));
  EXPECT_EQ(rifle.currentLauncher, 1);
  rifle.currentLauncher = 5;  // a bad scene value
  EXPECT_EQ(rifle.CurrentLauncher(), nullptr);
  EXPECT_EQ(rifle.CurrentAmmunition(), 0);
  EXPECT_FALSE(rifle.Fire());
}

}  // namespace
}  // namespace qorvan::platform::weapons
