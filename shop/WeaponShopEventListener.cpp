/*
 * Runs the gun shop panel: browsing, buying, equipping and upgrading are shown through Display,
 * which rebuilds the panel from the progress stored in PrefsManager. currentGunIndex and
 * currentGunUpdateIndex describe the gun last displayed, and the click handlers act on them, so a
 * display has to come before a click. Actions that need an ad store the gun in pendingRewardGun
 * and stop there; the grant functions registered in OnCreate finish the work when the reward
 * arrives. Text and bar animations run as routines with one slot per element, and starting a new
 * one stops the old one.
 */
#include "shop/WeaponShopEventListener.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "feedback/MenuFeedback.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Data_ZR.h"
#include "progress/GameCoinsHandler.h"
#include "progress/PrefsManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "shop/RewardedAdRequest.h"

namespace qorvan {

using platform::engine::Routine;
using platform::engine::WaitForSecondsRealtime;
using platform::ui::Image;
using platform::ui::Text;
using Sound = SoundManager::SoundName;

namespace {

constexpr platform::ui::Color kWhite{1, 1, 1, 1};
constexpr platform::ui::Color kRed{1, 0, 0, 1};
// Seconds of real time between two steps of the typewriter and of the bars: a name of ten
// characters takes about 0.3 s.
constexpr float kAnimationStep = 0.03f;

// The menu's weapon panel. The menu hub that will hold it is not built yet; until then the panel
// is the shop most recently created.
platform::engine::Ref<WeaponShopEventListener> menuWeaponPanel;
WeaponShopEventListener* MenuWeaponPanel() {
  return menuWeaponPanel.get();
}

// Looks the panel up when the reward arrives instead of remembering one, so a shop created while
// the ad played gets the call. Without a panel the result is false and the pending gun stays
// recorded.
bool GrantUpgrade() {
  WeaponShopEventListener* w = MenuWeaponPanel();
  return w && w->OnRewardUpgrade();
}

bool GrantGunUnlock() {
  WeaponShopEventListener* w = MenuWeaponPanel();
  return w && w->OnRewardGunUnlock();
}

// The button's price part is its second child.
void ShowPricePart(const platform::engine::Ref<platform::ui::Button>& button, bool on) {
  // GetChild(1) needs at least two children; a button without a price part is left alone.
  if (!button || button->transform().childCount() < 2) return;
  button->transform().GetChild(1)->gameObject().SetActive(on);
}

void SetLook(const platform::engine::Ref<platform::ui::Button>& button, const std::string& sprite) {
  if (!button) return;
  if (auto* image = button->gameObject().GetComponent<Image>()) image->sprite = sprite;
}

void SetInteractable(const platform::engine::Ref<platform::ui::Button>& button, bool on) {
  if (button) button->interactable = on;
}

void SetColour(const platform::engine::Ref<Text>& text, const platform::ui::Color& colour) {
  if (text) text->color = colour;
}

// The length in bytes of the UTF-8 character that starts with byte c.
size_t CharacterLength(unsigned char c) {
  // The tests run from the longest form down: 0xE5, the first byte of 升, fails the first and gives
  // 3. ASCII and a stray continuation byte below 0xC0 give 1, so the result is never 0 and a
  // caller stepping through a text always moves on.
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

// Makes this shop the one that rewards are sent to; a shop created later takes that place over.
void WeaponShopEventListener::OnCreate() {
  menuWeaponPanel = this;
  Data_ZR::SetGrant(Data_ZR::GunUpgrade, &GrantUpgrade);
  Data_ZR::SetGrant(Data_ZR::GunUnlock, &GrantGunUnlock);
  RegisterOperation("UpgradeParticleOff", [this] { UpgradeParticleOff(); });
  RegisterOperation("OnClickPurchaseButton", [this] { OnClickPurchaseButton(); });
  RegisterOperation("OnClickEquipButton", [this] { OnClickEquipButton(); });
  RegisterOperation("OnClickUpgradeButton", [this] { OnClickUpgradeButton(); });
  RegisterOperation("SwitchToSniperCategory", [this] { SwitchToSniperCategory(); });
  RegisterOperation("SwitchToPistolCategory", [this] { SwitchToPistolCategory(); });
}

void WeaponShopEventListener::OnDestroy() {
  platform::engine::ReleaseOne(menuWeaponPanel, *this);
}

void WeaponShopEventListener::OnEnable() {
  // First run: the first sniper rifle and the first pistol are the player's own, and equipped.
  const std::string& screen = gameObject().name();
  // The flag is stored under the object's name, so shop objects with different names each get
  // their own first run. While either list is empty nothing is granted and the flag stays unset,
  // so a later enable tries again.
  if (!PrefsManager::GetCurrentRunFirstTime(screen) && !myGuns.empty() && !myPistolGuns.empty()) {
    // With a second argument IsGunUnlock stores the unlock; with the name alone it reads it.
    PrefsManager::IsGunUnlock(myGuns[0].gunName, 1);
    PrefsManager::IsGunUnlock(myPistolGuns[0].gunName, 1);
    PrefsManager::SetCurrentPistol(static_cast<int>(myPistolGuns[0].pistolEnum));
    PrefsManager::SetCurrentSniper(static_cast<int>(myGuns[0].sniperEnum));
    PrefsManager::SetCurrentRunFirstTime(screen, 1);
  }
  // Comes after the first-run block, so that the display already finds the starting guns owned and
  // equipped.
  SetUpCategory(Variant::Full);
  // Level grants come after the display and do not refresh it.
  const int level = PrefsManager::GetCurrentLevel();
  auto grant = [this](size_t i) {
    if (i < myGuns.size()) PrefsManager::IsGunUnlock(myGuns[i].gunName, 1);
  };
  // Level 7 grants entries 1 and 2, and entry 3 as well if the ten-level flag is set. Rifles are
  // chosen by position, so a new order in myGuns changes what is granted; a position past the end
  // of the list is ignored.
  if (level >= 2) grant(1);
  if (level >= 7) grant(2);
  if (level >= 5 && PrefsManager::IS10LevelCompleteGet()) grant(3);
}

std::vector<GunProperties>& WeaponShopEventListener::List(Category category) {
  return category == Category::Pistol ? myPistolGuns : myGuns;
}

// The index is checked against the current list because Display leaves it alone when it rejects an
// entry: after a switch to a shorter or empty list it can still be the other category's. The
// pointer leads into the list itself and holds only until that list changes size.
GunProperties* WeaponShopEventListener::DisplayedGun() {
  std::vector<GunProperties>& list = List(gunCategory);
  if (currentGunIndex < 0 || currentGunIndex >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(currentGunIndex)];
}

// Empties the static record before searching, so a second reward for the same request finds
// nothing. The search goes by name because a pointer or position from the time of the request may
// not fit a shop that was built since.
std::optional<WeaponShopEventListener::RewardTarget> WeaponShopEventListener::TakePendingGun() {
  std::optional<PendingGun> pending = std::exchange(pendingRewardGun, std::nullopt);
  if (!pending) return std::nullopt;
  std::vector<GunProperties>& list = List(pending->category);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].gunName == pending->gunName)
      return RewardTarget{pending->category, &list[i], static_cast<int>(i)};
  return std::nullopt;
}

// Both parts are needed: index 2 among the pistols is a different gun from index 2 among the
// rifles.
bool WeaponShopEventListener::IsDisplayed(const RewardTarget& target) const {
  return target.category == gunCategory && target.index == currentGunIndex;
}

// Four upgrade entries give 3. One entry and no entries both give 0, so the result can limit a
// step but does not prove that an entry exists there.
int WeaponShopEventListener::LastStep(const GunProperties& gun) const {
  return std::max(static_cast<int>(gun.gunUpgrades.size()) - 1, 0);
}

// Each category has its own equipped gun, compared by enum value, so a pistol and a rifle can be
// equipped at the same time.
bool WeaponShopEventListener::IsEquipped(Category category, const GunProperties& gun) const {
  return category == Category::Pistol
             ? static_cast<int>(gun.pistolEnum) == PrefsManager::GetCurrentPistol()
             : static_cast<int>(gun.sniperEnum) == PrefsManager::GetCurrentSniper();
}

// Only stores the choice. Ownership is checked by the caller, and the panel shows the change at
// the next Display.
void WeaponShopEventListener::Equip(Category category, const GunProperties& gun) {
  if (category == Category::Pistol)
    PrefsManager::SetCurrentPistol(static_cast<int>(gun.pistolEnum));
  else
    PrefsManager::SetCurrentSniper(static_cast<int>(gun.sniperEnum));
}

void WeaponShopEventListener::SetUpCategory(Variant variant) {
  const bool pistol = gunCategory == Category::Pistol;
  platform::engine::SetActive(pistolCategorySelectedImage, pistol);
  platform::engine::SetActive(pistolContainer, pistol);
  platform::engine::SetActive(sniperCategorySelectedImage, !pistol);
  platform::engine::SetActive(sniperContainer, !pistol);
  // This is a reference, so the position found below is also kept in pistolIndex or sniperIndex.
  // If no entry is equipped, the position from before is shown; if several match, the last one
  // wins.
  int& index = pistol ? pistolIndex : sniperIndex;
  const std::vector<GunProperties>& list = List(gunCategory);
  for (size_t i = 0; i < list.size(); ++i)
    if (IsEquipped(gunCategory, list[i])) index = static_cast<int>(i);
  Display(gunCategory, index, variant);
}

// The four Show methods do not change gunCategory, which the click handlers read, so the matching
// category has to be current already.
void WeaponShopEventListener::ShowSniperGun(int i) {
  Display(Category::Sniper, i, Variant::Full);
}
void WeaponShopEventListener::ShowPistolGun(int i) {
  Display(Category::Pistol, i, Variant::Full);
}
// Unlike Full, the Category variant leaves the ad icons alone, plays no click for an owned gun and
// does not request an ad by itself.
void WeaponShopEventListener::ShowSniperGunCategory(int i) {
  Display(Category::Sniper, i, Variant::Category);
}
void WeaponShopEventListener::ShowPistolGunCategory(int i) {
  Display(Category::Pistol, i, Variant::Category);
}

// Rebuilds the panel in a fixed order: reset what the guns share, refresh the list, show the gun
// and its stats, then choose the buttons by ownership. An index outside the list changes nothing,
// not even currentGunIndex.
void WeaponShopEventListener::Display(Category category, int i, Variant variant) {
  std::vector<GunProperties>& list = List(category);
  if (i < 0 || i >= static_cast<int>(list.size())) return;
  const bool full = variant == Variant::Full;
  const bool sniper = category == Category::Sniper;

  // Undoes ShowMaximumStep, which hides these objects for a pistol at its last step.
  for (const GameObjectRef& o : MaxOut) platform::engine::SetActive(o, true);
  // The ad label belongs to the upgrade offer; only an upgrade short of coins shows it again.
  platform::engine::SetActive(AdText, false);
  Vibrate();

  // Goes through both lists, so that a model of the other category does not stay visible after a
  // switch.
  for (std::vector<GunProperties>* all : {&myGuns, &myPistolGuns})
    for (GunProperties& g : *all) platform::engine::SetActive(g.gunFbx, false);
  for (GunProperties& g : list) {
    platform::engine::SetActive(g.normalImage, true);
    platform::engine::SetActive(g.selectedImage, false);
    if (sniper && full && g.AdIcon)
      platform::engine::SetActive(g.AdIcon, !PrefsManager::IsGunUnlock(g.gunName));
  }

  ShowEntryStates(category);

  GunProperties& gun = list[static_cast<size_t>(i)];
  // Set before the buttons are chosen, because OnClickPurchaseButton, which may be called further
  // down, finds its gun through this index.
  currentGunIndex = i;
  platform::engine::SetActive(gun.gunFbx, true);
  // A stored step outside the gun's list (a damaged save, a shorter list in new data) shows as
  // the nearest step there is.
  currentGunUpdateIndex =
      std::clamp(PrefsManager::GetCurrentGunUpdateIndex(gun.gunName), 0, LastStep(gun));

  Type(NameText, gunName, gun.gunName);
  // LastStep gives 0 for an empty list too, so the clamped step alone does not make the access
  // below valid. A gun without upgrades leaves the bars as they were.
  if (!gun.gunUpgrades.empty()) {
    const GunUpgrade& stats = gun.gunUpgrades[static_cast<size_t>(currentGunUpdateIndex)];
    Fill(DamageBar, damageSlider, stats.damage);
    Fill(MagazineBar, magazineSlider, stats.magazine);
    Fill(FireRateBar, fireRateSlider, stats.fireRate);
  }
  platform::engine::SetActive(gun.selectedImage, true);
  if (playText) {
    const AgentWeapon w = WeaponOf(sniper ? sniperPlay : pistolPlay, gun, currentGunUpdateIndex);
    char line[96];
    // snprintf writes at most 95 characters and the terminator, so extreme values are cut off
    // instead of running past the buffer.
    std::snprintf(line, sizeof line, "%.0f DMG   %d RDS   %.1f S RELOAD", w.damage, w.magazine,
                  w.reloadSeconds);
    playText->SetText(line);
  }

  const bool owned = PrefsManager::IsGunUnlock(gun.gunName);
  // At most one of the three buttons shows: upgrade for the equipped gun, equip for another owned
  // gun, purchase for one not owned.
  if (owned && IsEquipped(category, gun)) {
    platform::engine::SetActive(equipButton, false);
    platform::engine::SetActive(purchaseButton, false);
    platform::engine::SetActive(upgradeButton, true);
    // With three entries, steps 0 and 1 have a next entry to offer and step 2 has none. At the
    // last step a rifle loses the button, while a pistol keeps it, disabled and with its own
    // label.
    if (currentGunUpdateIndex + 1 < static_cast<int>(gun.gunUpgrades.size()))
      ShowUpgradeOffer(category, gun, variant);
    else if (sniper)
      platform::engine::SetActive(upgradeButton, false);
    else
      ShowMaximumStep();
    platform::engine::SetActive(gun.equipImage, true);
  } else if (owned) {
    platform::engine::SetActive(equipButton, true);
    platform::engine::SetActive(purchaseButton, false);
    platform::engine::SetActive(upgradeButton, false);
  }
  if (owned) {
    if (full) PlaySound(Sound::Click);
    if (currentGunLevel) currentGunLevel->SetText("LVL. " + std::to_string(currentGunUpdateIndex));
    return;
  }

  platform::engine::SetActive(equipButton, false);
  platform::engine::SetActive(upgradeButton, false);
  platform::engine::SetActive(purchaseButton, true);
  // The two special prices are markers, not amounts, so they are tested before the number is shown
  // as coins.
  if (gun.gunPrize == GunProperties::kUnlockByAd) {
    Type(PurchaseText, purchaseButtonText, "看广告解锁");
    platform::engine::SetActive(pricePanel, false);
    // Showing such a rifle in full asks for its ad at once. On this path the handler records the
    // gun, makes the request and returns without calling Display itself.
    if (sniper && full) OnClickPurchaseButton();
  } else if (gun.gunPrize == GunProperties::kNotForSale) {
    Type(PurchaseText, purchaseButtonText, gun.specialCaseString);
    platform::engine::SetActive(pricePanel, false);
    SetInteractable(purchaseButton, false);
  } else {
    Type(PurchaseText, purchaseButtonText, "购买");
    Type(PriceText, priceText, std::to_string(gun.gunPrize));
    SetInteractable(purchaseButton, true);
    platform::engine::SetActive(pricePanel, true);
  }
  PlaySound(Sound::LockGuns);
}

// Labels the whole list and not just the gun on display, because equipping one gun also changes
// the label of the one it replaces. Ownership is tested first, so an owned gun shows its state
// whatever its price.
void WeaponShopEventListener::ShowEntryStates(Category category) {
  for (const GunProperties& g : List(category)) {
    if (!g.stateText) continue;
    if (PrefsManager::IsGunUnlock(g.gunName))
      g.stateText->SetText(IsEquipped(category, g) ? equippedLabel : ownedLabel);
    else if (g.gunPrize == GunProperties::kUnlockByAd)
      g.stateText->SetText(category == Category::Sniper ? adUnlockLabel : g.specialCaseString);
    else if (g.gunPrize == GunProperties::kNotForSale)
      g.stateText->SetText(g.specialCaseString);
    else
      g.stateText->SetText(std::to_string(g.gunPrize));
  }
}

// Needs a gun with an entry after currentGunUpdateIndex; Display checks this before the call.
void WeaponShopEventListener::ShowUpgradeOffer(Category category, const GunProperties& gun,
                                               Variant variant) {
  const bool sniper = category == Category::Sniper;
  const bool full = variant == Variant::Full;
  Stop(UpgradePriceText);
  SetInteractable(upgradeButton, true);
  // The price belongs to the step being bought: at step 1 it is read from entry 2.
  const int price = gun.gunUpgrades[static_cast<size_t>(currentGunUpdateIndex) + 1].gunUpgradePrize;
  const bool affordable = PrefsManager::GetCoinsValue() >= price;
  // Too few coins turn the button into an ad offer. OnClickUpgradeButton compares the same two
  // numbers, so the look and the click agree; a balance equal to the price is enough.
  if (!affordable) {
    ShowPricePart(upgradeButton, false);
    SetLook(upgradeButton, watchVideoUpgradeButton);
    if (upgradeButtonText) upgradeButtonText->SetText(" 升级");
    platform::engine::SetActive(AdText, true);
    SetColour(priceUpgradeText, sniper ? reds : kRed);
  } else {
    const char* label = (!sniper && !full) ? "升级" : "  升级";
    if (upgradeButtonText) upgradeButtonText->SetText(label);
    platform::engine::SetActive(AdText, false);
    ShowPricePart(upgradeButton, true);
    SetLook(upgradeButton, simpleUpgrade);
    SetColour(priceUpgradeText, sniper && !full ? Whites : kWhite);
    if (!sniper) platform::engine::SetActive(priceUpgradePanel, true);
  }
  // Only the first sniper display and the affordable pistol category display type the price.
  const bool typed = sniper ? full : (!full && affordable);
  if (typed)
    Type(UpgradePriceText, priceUpgradeText, std::to_string(price));
  else
    SetAtOnce(UpgradePriceText, priceUpgradeText, std::to_string(price));
}

// Leaves the pistol's button visible but without effect. The next Display shows the MaxOut objects
// again, and ShowUpgradeOffer makes the button usable again for a gun with steps left.
void WeaponShopEventListener::ShowMaximumStep() {
  SetInteractable(upgradeButton, false);
  ShowPricePart(upgradeButton, false);
  if (upgradeButtonText) upgradeButtonText->SetText("  最高等级");
  SetLook(upgradeButton, simpleUpgrade);
  platform::engine::SetActive(AdText, false);
  for (const GameObjectRef& o : MaxOut) platform::engine::SetActive(o, false);
}

void WeaponShopEventListener::SwitchToSniperCategory() {
  // Has to change first: SetUpCategory reads it to choose the containers, the list and the
  // remembered position.
  gunCategory = Category::Sniper;
  SetUpCategory(Variant::Category);
  PlaySound(Sound::ChangeGunCategory);
}

void WeaponShopEventListener::SwitchToPistolCategory() {
  gunCategory = Category::Pistol;
  SetUpCategory(Variant::Category);
  PlaySound(Sound::ChangeGunCategory);
}

// Uses the Full variant whichever one was shown before, and picks up changed coins, ownership and
// step from the stored progress.
void WeaponShopEventListener::Redisplay() {
  if (gunCategory == Category::Pistol)
    ShowPistolGun(currentGunIndex);
  else
    ShowSniperGun(currentGunIndex);
}

void WeaponShopEventListener::OnClickPurchaseButton() {
  GunProperties* e = DisplayedGun();
  // An owned gun has nothing left to buy; a second purchase would only take the coins again.
  if (!e || PrefsManager::IsGunUnlock(e->gunName)) return;
  const int price = e->gunPrize;
  if (price == GunProperties::kNotForSale) return;
  if (gunCategory == Category::Pistol) {
    // Ad unlocks exist for sniper rifles only; a pistol marked for one is not sold for coins.
    if (price == GunProperties::kUnlockByAd || PrefsManager::GetCoinsValue() < price) return;
    // The check above has already returned for a smaller balance, so this cannot go below zero:
    // 500 coins and a price of 500 leave 0.
    PrefsManager::SetCoinsValue(PrefsManager::GetCoinsValue() - price);
    PrefsManager::IsGunUnlock(e->gunName, 1);
    PrefsManager::SetCurrentPistol(static_cast<int>(e->pistolEnum));
    ShowPistolGun(currentGunIndex);
  } else {
    if (price == GunProperties::kUnlockByAd) {
      // Recorded before the request, so a reward that arrives during the call already finds its
      // gun.
      pendingRewardGun = PendingGun{Category::Sniper, e->gunName};
      RequestRewardedAd(Data_ZR::GunUnlock, "SniperUnlock");
      return;
    }
    if (PrefsManager::GetCoinsValue() < price) return;
    PrefsManager::SetCoinsValue(PrefsManager::GetCoinsValue() - price);
    PrefsManager::IsGunUnlock(e->gunName, 1);
    // The rifle is stored as the current one after this display, so its final, equipped look comes
    // from the redisplay in OnClickEquipButton.
    ShowSniperGun(currentGunIndex);
    PrefsManager::SetCurrentSniper(static_cast<int>(e->sniperEnum));
  }
  // Also clears the category's old equip marks, which Display does not do.
  OnClickEquipButton();
  GameCoinsHandler::RefreshCoinDisplays();
}

// Takes the equip mark off every gun in the category; the redisplay puts it back on the displayed
// gun if that is the equipped one. A gun that is not owned is redrawn but not equipped.
void WeaponShopEventListener::OnClickEquipButton() {
  for (GunProperties& g : List(gunCategory)) platform::engine::SetActive(g.equipImage, false);
  if (GunProperties* e = DisplayedGun()) {
    if (PrefsManager::IsGunUnlock(e->gunName)) Equip(gunCategory, *e);
    Redisplay();
  }
  PlaySound(Sound::Click);
}

void WeaponShopEventListener::OnClickUpgradeButton() {
  GunProperties* e = DisplayedGun();
  // Offered only for an owned gun below its last step.
  if (!e || !PrefsManager::IsGunUnlock(e->gunName) || currentGunUpdateIndex >= LastStep(*e)) return;
  const int price = e->gunUpgrades[static_cast<size_t>(currentGunUpdateIndex) + 1].gunUpgradePrize;
  if (PrefsManager::GetCoinsValue() < price) {
    // The celebration waits for the reward: nothing has been upgraded yet.
    pendingRewardGun = PendingGun{gunCategory, e->gunName};
    // Step and coins stay as they are on this path; OnRewardUpgrade raises the step when the
    // reward arrives.
    RequestRewardedAd(Data_ZR::GunUpgrade,
                      gunCategory == Category::Pistol ? "PistolUpgrade" : "RiffleUpgradeButton");
    return;
  }
  // Step and coins are both stored before Redisplay, which loads the new step into
  // currentGunUpdateIndex and compares the remaining coins with the next price.
  PrefsManager::SetCurrentGunUpdateIndex(e->gunName,
                                         PrefsManager::GetCurrentGunUpdateIndex(e->gunName) + 1);
  PrefsManager::SetCoinsValue(PrefsManager::GetCoinsValue() - price);
  GameCoinsHandler::RefreshCoinDisplays();
  Redisplay();
  UpgradeFeedback();
}

void WeaponShopEventListener::UpgradeFeedback() {
  PlaySound(Sound::Upgrade);
  platform::engine::SetActive(gunUpgradeParticle, true);
  // The delayed call goes by name, so OnCreate has to register UpgradeParticleOff under exactly
  // this string.
  Invoke("UpgradeParticleOff", 2.0f);
}

void WeaponShopEventListener::UpgradeParticleOff() {
  platform::engine::SetActive(gunUpgradeParticle, false);
}

// False means that no gun was pending or that this shop has no gun of that name. In both cases the
// record is empty afterwards.
bool WeaponShopEventListener::OnRewardUpgrade() {
  // The ad pays the gun it was asked for, even if the player browsed on while it played.
  const std::optional<RewardTarget> target = TakePendingGun();
  if (!target) return false;
  const GunProperties& e = *target->gun;
  // The reward may arrive after the gun reached its last step by other means (a coin upgrade
  // meanwhile): it never raises the step past the gun's list.
  const int step = PrefsManager::GetCurrentGunUpdateIndex(e.gunName);
  // With four entries, step 2 becomes 3 and step 3 stays 3.
  if (step < LastStep(e)) PrefsManager::SetCurrentGunUpdateIndex(e.gunName, step + 1);
  if (step < LastStep(e)) GameCoinsHandler::RefreshCoinDisplays();
  // If another gun is on display the panel is left alone, and the new step appears when this gun
  // is next shown.
  if (IsDisplayed(*target)) Redisplay();
  if (AnalyticsManager::instance)
    AnalyticsManager::instance->CustomBtnEvent((target->category == Category::Pistol
                                                    ? "RewardedUpgradeGun_PistolName"
                                                    : "RewardedUpgradeGun_SniperName") +
                                               e.gunName);
  UpgradeFeedback();
  return true;
}

// The pending record is used up even if it names a pistol; then nothing is unlocked and the result
// is false.
bool WeaponShopEventListener::OnRewardGunUnlock() {
  const std::optional<RewardTarget> target = TakePendingGun();
  if (!target || target->category != Category::Sniper) return false;
  const GunProperties& g = *target->gun;
  PrefsManager::IsGunUnlock(g.gunName, 1);
  PrefsManager::SetCurrentSniper(static_cast<int>(g.sniperEnum));
  // The rifles are on show: show the new one, equipped. Otherwise the shop stays as it is and
  // the rifle is waiting, equipped, in its list.
  if (gunCategory == Category::Sniper) {
    // Makes the rifle the displayed gun first, because OnClickEquipButton equips whatever
    // DisplayedGun returns.
    ShowSniperGun(target->index);
    OnClickEquipButton();
  }
  return true;
}

void WeaponShopEventListener::ShowToast(const std::string& /*level*/) {
  Vibrate();
  PlaySound(Sound::LockThingSound);
}

// Zero marks an empty slot. A routine does not clear its slot when it ends, so StopRoutine can be
// given the id of one that has already finished.
void WeaponShopEventListener::Stop(Element element) {
  if (running_[element]) StopRoutine(running_[element]);
  running_[element] = 0;
}

// Stops the old animation first, or two routines would write to the same label in turn. While the
// shop is not active the text is set whole and no routine starts.
void WeaponShopEventListener::Type(Element element, const Ref<Text>& label, std::string text) {
  Stop(element);
  if (!label) return;
  if (!isActiveAndEnabled()) {
    label->SetText(std::move(text));
    return;
  }
  running_[element] = StartRoutine(Typewriter(std::move(text), label));
}

// The stop matters here too: a typewriter still running would replace the finished text with its
// own next piece.
void WeaponShopEventListener::SetAtOnce(Element element, const Ref<Text>& label, std::string text) {
  Stop(element);
  if (label) label->SetText(std::move(text));
}

void WeaponShopEventListener::Fill(Element element, const Ref<Image>& bar, float target) {
  Stop(element);
  if (!bar) return;
  // With a speedFactor of zero or less the steps in StatBar would never reach the target, so the
  // bar is set directly.
  if (!isActiveAndEnabled() || speedFactor <= 0) {
    bar->SetFillAmount(target);
    return;
  }
  running_[element] = StartRoutine(StatBar(target, bar));
}

// Text and label are taken by value because the routine goes on after its caller has returned,
// when a reference could be left dangling.
Routine WeaponShopEventListener::Typewriter(std::string text, Ref<Text> label) {
  if (!label) co_return;
  label->SetText("");
  // Whole characters, so a half-typed name never holds a broken UTF-8 sequence.
  for (size_t at = 0; at < text.size();) {
    co_await WaitForSecondsRealtime(kAnimationStep);
    // The label may have gone away during the wait, so it is tested again after each one.
    if (!label) co_return;
    // The limit covers a text that ends inside a character: with one byte left of a three-byte
    // character, the position becomes the text's size and the loop ends.
    at = std::min(at + CharacterLength(static_cast<unsigned char>(text[at])), text.size());
    label->SetText(text.substr(0, at));
  }
}

// Fills from zero by speedFactor per step and ends at the first fill above the target: with steps
// of 0.1 and a target of 0.55 the bar stops at about 0.6.
Routine WeaponShopEventListener::StatBar(float target, Ref<Image> bar) {
  if (!bar) co_return;
  bar->SetFillAmount(0);
  // Fills are clamped to 1, so a full target ends at 1 instead of waiting for a fill above it.
  while (bar && bar->fillAmount() <= target && bar->fillAmount() < 1) {
    co_await WaitForSecondsRealtime(kAnimationStep);
    if (bar) bar->SetFillAmount(bar->fillAmount() + speedFactor);
  }
}

}  // namespace qorvan
