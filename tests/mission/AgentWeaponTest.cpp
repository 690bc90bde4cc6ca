/*
 * Plays missions to check that the guns, upgrade steps and character stored in the preferences
 * reach the agent. The order matters: the fixture puts the gun catalogue into the game data, a
 * test then writes its preferences, and after that Settle or Start brings up the mission that uses
 * both. From there the tests shoot at a target and read damage, rounds and reload time, or look at
 * which models are shown. The outfit test stands apart from the fixture and builds its own
 * preferences, data and engine for each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "progress/GunCatalogue.h"
#include "scenes/MenuDesign.h"
#include "shop/GunManager.h"
#include "tests/mission/AgentFixture.h"

namespace qorvan {
namespace {

// The equipped gun and its upgrade step, as the shop left them, and what the agent then carries
// in a started mission (the shipped guns.json).
struct WeaponCase {
  const char* name;
  Category category;
  int gun;  // the equipped gun's enum value
  // Serves as the key the upgrade step is stored under, and as the name expected on the weapon and
  // in the HUD.
  const char* gunName;
  int step;  // the stored upgrade step
  float damage;
  int magazine;
  float reloadSeconds;
};

// Shared by TEST_P and TEST_F cases. The latter have no parameter, so SetUp must not call
// GetParam.
class AgentWeapons : public AgentFixture, public ::testing::WithParamInterface<WeaponCase> {
 protected:
  void SetUp() override {
    AgentFixture::SetUp();
    const char* env = std::getenv("QORVAN_DATA");
    auto guns = GunCatalogue::Load(std::string(env ? env : "data") + "/guns.json");
    ASSERT_TRUE(guns.ok()) << guns.error().Text();
    data.guns = guns.value();
  }
};

TEST_P(AgentWeapons, TheEquippedGunAtItsStepSetsDamageRoundsAndReload) {
  const WeaponCase c = GetParam();
  const bool pistol = c.category == Category::Pistol;
  if (pistol)
    PrefsManager::SetCurrentPistol(c.gun);
  else
    PrefsManager::SetCurrentSniper(c.gun);
  PrefsManager::SetCurrentGunUpdateIndex(c.gunName, c.step);
  Settle();
  if (pistol) UsePistol();
  hud().GunSwap();  // the swap there and back shows the held gun's name
  hud().GunSwap();

  const AgentWeapon& weapon = agent().Weapon(pistol);
  EXPECT_EQ(weapon.name, c.gunName);
  // The flag is inverted here: WeaponDamage gets true for the sniper, while Weapon gets true for
  // the pistol.
  EXPECT_FLOAT_EQ(hub().WeaponDamage(!pistol), c.damage);
  EXPECT_EQ(weapon.magazine, c.magazine);
  EXPECT_EQ(pistol ? agent().pistolBullets : agent().sniperBullets, c.magazine);
  EXPECT_EQ(hud().gunNameText->text(), c.gunName);

  // The first shot hurts by the gun's damage; the last round starts the gun's reload.
  Target enemy = EnemyInSight();
  // Damage is measured on the first shot alone. A full magazine can exceed the target's 5000
  // health: the Dragunov row deals 6 x 1500 = 9000.
  const float health = enemy.manager->health;
  Fire();
  EXPECT_FLOAT_EQ(health - enemy.manager->health, c.damage);
  // Starts at 1 because one round is already gone; a magazine of 7 takes six more shots.
  for (int round = 1; round < c.magazine; ++round) Fire();
  EXPECT_EQ(pistol ? agent().pistolBullets : agent().sniperBullets, 0);
  // Fire runs another 0.6 s after the release, so a 3 s reload has about 2.4 s left here. The
  // tolerance covers three frames of 1/60 s.
  EXPECT_NEAR(agent().waitForReload, c.reloadSeconds - 0.6f, 0.05f);
  Run(c.reloadSeconds);
  EXPECT_EQ(pistol ? agent().pistolBullets : agent().sniperBullets, c.magazine);
}

// Step 0 of the starting guns plays with the game's first numbers; the bars move the rest.
INSTANTIATE_TEST_SUITE_P(
    GunsAndSteps, AgentWeapons,
    ::testing::ValuesIn(std::vector<WeaponCase>{
        {"StartingRifle", Category::Sniper, 0, "Sig516", 0, 1000, 2, 3},
        {"StartingPistol", Category::Pistol, 0, "DEagle", 0, 30, 7, 3},
        {"StartingRifleAtItsLastStep", Category::Sniper, 0, "Sig516", 3, 1300, 4, 1.8f},
        {"StartingPistolAtItsLastStep", Category::Pistol, 0, "DEagle", 3, 60, 12, 1.8f},
        {"BoughtPistol", Category::Pistol, 3, "RedHawk", 0, 50, 7, 3},
        {"BoughtRifleUpgradedTwice", Category::Sniper, 8, "Dragunov", 2, 1500, 6, 1.4f},
        {"DamagedStepReadsAsTheLastOne", Category::Pistol, 0, "DEagle", 40, 60, 12, 1.8f},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// Uses Start instead of Settle to catch the moment before the guns appear: no sniper is shown at
// first, and 1.1 s later just the stored indices are, 3 and 2.
TEST_F(AgentWeapons, TheEquippedGunsAreCarriedOnTheBackOnceTheMissionIsUnderWay) {
  PrefsManager::SetCurrentSniper(3);
  PrefsManager::SetCurrentPistol(2);
  Start(MakeLevel(0, {0}, 5));
  GunManager& carried = *hub().gunManager;
  auto shown = [](const std::vector<platform::engine::Ref<GameObject>>& guns) {
    std::vector<int> on;
    for (size_t i = 0; i < guns.size(); ++i)
      if (guns[i]->activeSelf()) on.push_back(static_cast<int>(i));
    return on;
  };
  EXPECT_EQ(shown(carried.snipers), std::vector<int>{});
  Run(1.1f);
  EXPECT_EQ(shown(carried.snipers), std::vector<int>{3});
  EXPECT_EQ(shown(carried.pistols), std::vector<int>{2});
}

// The stored value is an index into the menu's characters. 99 stands for a damaged preference and
// must fall back to character 0.
TEST(AgentOutfit, TheChosenCharacterIsTheAgentsLookInTheMission) {
  const char* env = std::getenv("QORVAN_DATA");
  const std::string folder = env ? env : "data";
  const auto loaded = LoadMenuDesign(folder + "/menus.json");
  ASSERT_TRUE(loaded) << loaded.error().Text();
  const MenuDesign& menus = loaded.value();
  ASSERT_GE(menus.characters.size(), 3u);
  for (const auto& [stored, look] :
       std::vector<std::pair<int, std::string>>{{2, menus.characters[2].name},
                                                {0, menus.characters[0].name},
                                                {99, menus.characters[0].name}}) {
    platform::prefs::MemoryPreferences prefs;
    platform::prefs::Preferences::SetCurrent(&prefs);
    PrefsManager::SetSelectedPlayerValue(stored);
    GameData data;
    data.folder = folder;
    data.menus = menus;
    data.levelTable.Levels.assign(10, {});
    for (auto& l : data.levelTable.Levels) l.checkPoints.assign(4, checkPoints{});
    data.levels.push_back(MakeLevel(0, {1}, 1));
    // Declared after data, so it is destroyed first; the scene builder registered below keeps a
    // reference to data.
    platform::engine::Engine engine;
    engine.RegisterScene(kGamePlayScene,
                         [&data](platform::engine::Scene& s) { BuildGamePlayScene(s, data); });
    engine.LoadScene(kGamePlayScene);
    engine.Step(1.0f / 60);
    EXPECT_EQ(ReferenceManager::Instance->qorvanController->outfit, look) << stored;
    // prefs ends with this pass of the loop, so the global pointer to it has to be cleared before
    // that.
    platform::prefs::Preferences::SetCurrent(nullptr);
  }
}

TEST_F(AgentWeapons, AShotBeforeTheGunsTimeBetweenShotsIsNoShot) {
  Settle();
  UsePistol();
  Target enemy = EnemyInSight();
  const float health = enemy.manager->health;
  // Calls the agent directly because Fire spends about a second running frames, far longer than
  // the 0.25 s under test. Of the 7 rounds the first shot leaves 6, the immediate second changes
  // nothing, and the one after 0.3 s leaves 5 and brings the damage to 60.
  agent().OnShoot();
  agent().ZoomOut();
  // At once again: the pistol's 0.25 s have not passed.
  agent().OnShoot();
  agent().ZoomOut();
  EXPECT_EQ(agent().pistolBullets, 6);
  EXPECT_FLOAT_EQ(health - enemy.manager->health, 30);
  Run(0.3f);
  agent().OnShoot();
  agent().ZoomOut();
  EXPECT_EQ(agent().pistolBullets, 5);
  EXPECT_FLOAT_EQ(health - enemy.manager->health, 60);
}

TEST_F(AgentWeapons, AReleaseDuringTheReloadHitsNothing) {
  Settle();
  Target enemy = EnemyInSight();
  Fire();
  Fire();  // the sniper is empty and reloading
  const float health = enemy.manager->health;
  // Makes sure the reload is still running; otherwise the unchanged health below would prove
  // nothing.
  ASSERT_GT(agent().waitForReload, 0);
  PressFire();
  ReleaseFire();
  EXPECT_FLOAT_EQ(enemy.manager->health, health);
}

}  // namespace
}  // namespace qorvan
