/*
 * Turns a gun's stat bars into the numbers a mission uses. EquippedWeapon finds the stored gun in
 * the catalogue, and WeaponOf reads its upgrade step through the category's stat lines.
 */
#include "progress/GunPlay.h"

#include <algorithm>
#include <cmath>

#include "progress/GunCatalogue.h"
#include "progress/PrefsManager.h"

namespace qorvan {

float StatLine::At(float fill) const {
  // With value 30 at fill 0.25 and perFill 40, a fill of 0.75 gives 30 + 40 * 0.5 = 50.
  return std::max(value + perFill * (fill - atFill), minimum);
}

AgentWeapon WeaponOf(const GunPlayDesign& play, const GunProperties& gun, int step) {
  AgentWeapon weapon;
  weapon.name = gun.gunName;
  // Without steps only the name is set; damage stays 0 and the magazine 1.
  if (gun.gunUpgrades.empty()) return weapon;
  const int last = static_cast<int>(gun.gunUpgrades.size()) - 1;
  // With three steps, a stored 5 uses step 2 and a negative one uses step 0.
  const GunUpgrade& bars = gun.gunUpgrades[static_cast<size_t>(std::clamp(step, 0, last))];
  weapon.damage = play.damage.At(bars.damage);
  // Whole rounds; a magazine always holds at least one.
  weapon.magazine = std::max(static_cast<int>(std::lround(play.magazine.At(bars.magazine))), 1);
  weapon.reloadSeconds = play.reloadSeconds.At(bars.fireRate);
  weapon.shotSeconds = play.shotSeconds.At(bars.fireRate);
  return weapon;
}

std::optional<AgentWeapon> EquippedWeapon(const GunCatalogue& catalogue, Category category) {
  const bool pistol = category == Category::Pistol;
  const int equipped = pistol ? PrefsManager::GetCurrentPistol() : PrefsManager::GetCurrentSniper();
  const auto& list = pistol ? catalogue.myPistolGuns : catalogue.myGuns;
  for (const GunProperties& gun : list) {
    const int id = pistol ? static_cast<int>(gun.pistolEnum) : static_cast<int>(gun.sniperEnum);
    if (id != equipped) continue;
    return WeaponOf(pistol ? catalogue.pistolPlay : catalogue.sniperPlay, gun,
                    PrefsManager::GetCurrentGunUpdateIndex(gun.gunName));
  }
  return std::nullopt;
}

}  // namespace qorvan
