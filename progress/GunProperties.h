#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

// Gun identities as stored under "Sniper" and "Pistol"; arrays of gun objects indexed by the
// stored value follow this order.
enum class Sniper {
  Sig516 = 0,
  QBU88 = 1,
  M82Barett = 2,
  HK416 = 3,
  CSRX300 = 4,
  AWP = 5,
  M24 = 6,
  Viper = 7,
  Dragunov = 8,
  Kar98 = 9,
};
enum class Pistol { DEagle = 0, Pistol = 1, Revolver = 2, RedHawk = 3 };
enum class Category { Sniper = 0, Pistol = 1 };

// One upgrade step: its price and the stat bars' fills (0 to 1) at that step.
struct GunUpgrade {
  int gunUpgradePrize = 0;
  float damage = 0;
  float magazine = 0;
  float fireRate = 0;
};

// One entry of the shop's catalogue. The values come from data/guns.json; the scene objects are
// filled in by the scene that shows the shop.
struct GunProperties {
  // Prices with a meaning of their own.
  static constexpr int kUnlockByAd = -1;
  static constexpr int kNotForSale = -2;

  platform::engine::Ref<platform::engine::GameObject> gunFbx;
  std::string gunName = "AK47";
  std::vector<GunUpgrade> gunUpgrades;
  int gunPrize = 0;
  platform::engine::Ref<platform::ui::Image> equipImage;
  platform::engine::Ref<platform::ui::Image> selectedImage;
  platform::engine::Ref<platform::ui::Image> AdIcon;
  platform::engine::Ref<platform::ui::Image> normalImage;
  // The list entry's state: equipped, owned, its price, the ad that unlocks it, or its own label.
  platform::engine::Ref<platform::ui::Text> stateText;
  Sniper sniperEnum = Sniper::Sig516;
  Pistol pistolEnum = Pistol::DEagle;
  Category gunCategory = Category::Sniper;
  std::string specialCaseString;
};

// One mission step of the gun progression: the bar fill reached after it.
struct ProgressionSlider {
  float progressionSlider = 0;
};

// A sniper rifle the post-mission progression fills towards.
struct ProgressionGun {
  std::string gunName;
  std::string currentGunSprite;
  Sniper sniperName = Sniper::Sig516;
  std::vector<ProgressionSlider> slider;
};

}  // namespace qorvan
