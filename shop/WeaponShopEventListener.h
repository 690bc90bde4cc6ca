#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Rect.h"
#include "progress/GunPlay.h"
#include "progress/GunProperties.h"

namespace qorvan {

namespace platform::ui {
class Text;
class Image;
class Button;
}  // namespace platform::ui

// The main menu's weapon shop: one category of guns at a time, with the shown gun's model, name,
// level and stat bars, and buy, ad unlock, upgrade and equip.
class WeaponShopEventListener : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;
  using Color = platform::ui::Color;

  Ref<platform::ui::Text> gunName;
  Ref<platform::ui::Image> damageSlider;
  Ref<platform::ui::Image> magazineSlider;
  Ref<platform::ui::Image> fireRateSlider;
  std::vector<GunProperties> myGuns;
  std::vector<GunProperties> myPistolGuns;
  Ref<platform::ui::Button> equipButton;
  Ref<platform::ui::Button> purchaseButton;
  Ref<platform::ui::Button> upgradeButton;
  Category gunCategory = Category::Sniper;
  Ref<platform::ui::Text> priceText;
  Ref<platform::ui::Text> priceUpgradeText;
  Ref<platform::ui::Text> purchaseButtonText;
  Ref<platform::ui::Text> upgradeButtonText;
  Ref<platform::ui::Text> currentGunLevel;
  GameObjectRef pricePanel;
  GameObjectRef priceUpgradePanel;
  GameObjectRef AdText;
  // The upgrade button's two looks: sprites of the image on its object.
  std::string watchVideoUpgradeButton = "watch_video_upgrade";
  std::string simpleUpgrade = "simple_upgrade";
  GameObjectRef gunUpgradeParticle;
  Color reds{0.86f, 0.2f, 0.18f, 1};
  Color Whites{0.96f, 0.96f, 0.92f, 1};
  GameObjectRef sniperCategorySelectedImage;
  GameObjectRef pistolCategorySelectedImage;
  GameObjectRef sniperContainer;
  GameObjectRef pistolContainer;
  std::vector<GameObjectRef> MaxOut;
  float speedFactor = 0.1f;
  // What the bars mean in a mission, and the line that spells it out for the gun on display.
  GunPlayDesign sniperPlay = GunPlayDesign::Fixed(1000, 2, 3);
  GunPlayDesign pistolPlay = GunPlayDesign::Fixed(30, 7, 3);
  Ref<platform::ui::Text> playText;
  // The list entries' state labels (a price shows as its number).
  std::string equippedLabel = "EQUIPPED";
  std::string ownedLabel = "OWNED";
  std::string adUnlockLabel = "WATCH AD";

  int currentGunIndex = 0;
  int currentGunUpdateIndex = 0;
  int sniperIndex = 0;
  int pistolIndex = 0;

  void ShowSniperGun(int i);
  void ShowPistolGun(int i);
  void ShowSniperGunCategory(int i);
  void ShowPistolGunCategory(int i);
  void SwitchToSniperCategory();
  void SwitchToPistolCategory();
  void OnClickPurchaseButton();
  void OnClickEquipButton();
  void OnClickUpgradeButton();
  void UpgradeParticleOff();
  // The grants of the upgrade and unlock ads; false when no gun is waiting for one.
  bool OnRewardUpgrade();
  bool OnRewardGunUnlock();
  void ShowToast(const std::string& level);

  // The gun a rewarded ad was asked for. It outlives the shop (the menu scene may be built anew
  // while the ad plays), and one reward pays it once.
  struct PendingGun {
    Category category = Category::Sniper;
    std::string gunName;
  };
  static inline std::optional<PendingGun> pendingRewardGun;

  // The entry on display in the current category, if there is one.
  GunProperties* DisplayedGun();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  enum class Variant { Full, Category };
  // The animated elements; each has at most one running animation.
  enum Element {
    NameText,
    DamageBar,
    MagazineBar,
    FireRateBar,
    PurchaseText,
    PriceText,
    UpgradePriceText,
    kElements
  };

  struct RewardTarget {
    Category category;
    GunProperties* gun;
    int index;
  };

  std::vector<GunProperties>& List(Category category);
  // The pending gun as an entry of this shop; the record is used up either way.
  std::optional<RewardTarget> TakePendingGun();
  bool IsDisplayed(const RewardTarget& target) const;
  void UpgradeFeedback();
  void ShowEntryStates(Category category);
  void Display(Category category, int i, Variant variant);
  void ShowUpgradeOffer(Category category, const GunProperties& gun, Variant variant);
  void ShowMaximumStep();
  void SetUpCategory(Variant variant);
  void Equip(Category category, const GunProperties& gun);
  bool IsEquipped(Category category, const GunProperties& gun) const;
  void Redisplay();
  int LastStep(const GunProperties& gun) const;

  void Type(Element element, const Ref<platform::ui::Text>& label, std::string text);
  void SetAtOnce(Element element, const Ref<platform::ui::Text>& label, std::string text);
  void Fill(Element element, const Ref<platform::ui::Image>& bar, float target);
  void Stop(Element element);
  platform::engine::Routine Typewriter(std::string text, Ref<platform::ui::Text> label);
  platform::engine::Routine StatBar(float target, Ref<platform::ui::Image> bar);

  platform::engine::RoutineId running_[kElements] = {};
};

}  // namespace qorvan
