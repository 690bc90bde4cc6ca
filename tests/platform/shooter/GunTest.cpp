#include "platform/shooter/Gun.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/shooter/ShooterScene.h"

namespace qorvan::platform::shooter::test {
namespace {

// A shooter at the origin facing +z and an enemy 10 m ahead.
class GunTest : public ShooterScene {
 protected:
  void SetUp() override {
    Ground();
    gun.FireRate = 0;  // no wait between shots
    enemy.Hit.Subscribe([this](const weapons::ProjectileHit& hit) { hits.push_back(hit); });
    Frames(1);
  }
  // One frame in which the shooter aims at the enemy's chest and pulls the trigger.
  void Shoot(bool avoidFriends = false) {
    const engine::Vec3 chest = enemy.transform().position() + engine::Vec3(0, 1.2f, 0);
    if (avoidFriends)
      shooter.InputFireAvoidingFriends(chest);
    else
      shooter.InputFireAt(chest);
    Frames(1);
  }

  Actor& shooter = MakeCharacter("shooter", {0, 0, 0}, 0);
  Gun& gun = GiveGun(shooter);
  Actor& enemy = MakeCharacter("enemy", {0, 0, 10}, 1);
  std::vector<weapons::ProjectileHit> hits;
};

TEST_F(GunTest, HitscanShotHurtsWhatItHitsAndNamesTheShooter) {
  gun.Damage = 30;
  Shoot();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].shooter, &shooter.gameObject());
  EXPECT_FLOAT_EQ(enemy.Health()->Health, 70);
  EXPECT_EQ(gun.LoadedBullets, 29);
  EXPECT_TRUE(gun.HasHit());
}

TEST_F(GunTest, MagazineEmptiesAndReloadsFromTheSpareSupply) {
  gun.MagazineSize = 2;
  gun.LoadedBullets = 2;
  gun.SpareBullets = 3;
  Shoot();
  Shoot();
  Shoot();  // empty: no shot
  EXPECT_EQ(hits.size(), 2u);
  EXPECT_TRUE(gun.CanLoad());
  shooter.InputReload();
  Frames(1);
  EXPECT_TRUE(shooter.IsReloading());
  Shoot();  // no firing while reloading
  EXPECT_EQ(hits.size(), 2u);
  Frames(static_cast<int>(gun.ReloadTime / kFrame) + 1);
  EXPECT_FALSE(shooter.IsReloading());
  EXPECT_EQ(gun.LoadedBullets, 2);
  EXPECT_EQ(gun.SpareBullets, 1);
  Shoot();
  EXPECT_TRUE(gun.Reload());
  Frames(static_cast<int>(gun.ReloadTime / kFrame) + 1);
  EXPECT_EQ(gun.LoadedBullets, 2);
  EXPECT_EQ(gun.SpareBullets, 0);
  EXPECT_FALSE(gun.CanLoad());
  EXPECT_FALSE(gun.Reload());
}

TEST_F(GunTest, AvoidingFriendsHoldsFireWhileOneStandsInTheWay) {
  Actor& friendly = MakeCharacter("friend", {0, 0, 5}, 0);
  std::vector<weapons::ProjectileHit> friendHits;
  friendly.Hit.Subscribe([&](const weapons::ProjectileHit& hit) { friendHits.push_back(hit); });
  Frames(1);
  Shoot(true);
  EXPECT_EQ(gun.LoadedBullets, 30);
  EXPECT_TRUE(friendHits.empty());
  Shoot(false);  // an order to fire regardless hits the friend in the way
  EXPECT_EQ(friendHits.size(), 1u);
  EXPECT_TRUE(hits.empty());
}

TEST_F(GunTest, AddedAimErrorLastsOneFrame) {
  gun.AimError = 1;
  gun.AddAimError(2);
  gun.AddAimError(-5);  // not an error at all: ignored
  EXPECT_FLOAT_EQ(gun.FrameAimError(), 3);
  Frames(1);
  EXPECT_FLOAT_EQ(gun.FrameAimError(), 1);
}

TEST_F(GunTest, UnequippedOrDeadCharactersDoNotFire) {
  shooter.InputUnequip();
  Frames(1);
  EXPECT_TRUE(shooter.IsUnequipped());
  Shoot();
  EXPECT_TRUE(hits.empty());
  shooter.InputEquip();
  Frames(1);
  EXPECT_FALSE(shooter.IsEquipped());  // drawing takes EquipTime
  Frames(static_cast<int>(shooter.EquipTime / kFrame) + 1);
  EXPECT_TRUE(shooter.IsEquipped());
  shooter.Health()->Deal(1000);
  Shoot();
  EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace qorvan::platform::shooter::test
