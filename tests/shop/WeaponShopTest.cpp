/*
 * Drives the weapon shop as a player would: open it, browse, buy, equip, upgrade and watch ads,
 * then compare labels, stored ownership and coins. Opening means activating the shop object, which
 * grants and equips the starting guns and refreshes the display. Coins, levels and ownership live
 * in PrefsManager, so a test can write them directly and show a gun again to see the effect. An ad
 * takes two stages: a click or a display sets the ad type and remembers the gun, and
 * RewardedAdWatched later delivers the reward. Static request state is reset for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Data_ZR.h"
#include "progress/GameCoinsHandler.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/ads/AdsManager.h"
#include "shop/WeaponShopEventListener.h"
#include "tests/progress/ProgressFixture.h"

namespace qorvan {
namespace {

using platform::engine::GameObject;
using platform::ui::Button;
using platform::ui::Image;
using platform::ui::Text;

// The position in the list is the stored upgrade index, and the first number is the price of
// reaching that step. Going from step 0 to step 1 therefore costs 100, and the starting step costs
// nothing. The second number feeds the damage bar, which is full at the last step.
std::vector<GunUpgrade> FourSteps() {
  return {{0, 0.2f, 0.2f, 0.2f},
          {100, 0.4f, 0.3f, 0.3f},
          {200, 0.6f, 0.4f, 0.4f},
          {300, 1.0f, 0.5f, 0.5f}};
}

// A shop with six sniper rifles (free, 1500, 3000, 4000, ad unlock, not for sale) and three
// pistols (free, 1200, marked for an ad), every gun with four upgrade steps of 100, 200, 300.
class WeaponShop : public ProgressFixture {
 protected:
  WeaponShop() {
    // Created inactive so that the shop does not open until Open() is called, when its references
    // and gun lists are complete.
    shopObject = &Object("WeaponShop", false);
    shop = &shopObject->AddComponent<WeaponShopEventListener>();
    shop->gunName = &Label("Name");
    shop->priceText = &Label("Price");
    shop->priceUpgradeText = &Label("UpgradePrice");
    shop->purchaseButtonText = &Label("PurchaseLabel");
    shop->upgradeButtonText = &Label("UpgradeLabel");
    shop->currentGunLevel = &Label("Level");
    shop->damageSlider = &Bar("Damage");
    shop->magazineSlider = &Bar("Magazine");
    shop->fireRateSlider = &Bar("FireRate");
    shop->equipButton = &MakeButton("Equip");
    shop->purchaseButton = &MakeButton("Purchase");
    shop->upgradeButton = &MakeButton("Upgrade");
    // The order of these two children matters: the icon becomes child 0 and the price part child
    // 1, which PricePartShown() reads by position.
    Object("UpgradeIcon", true, &shop->upgradeButton->gameObject());
    Object("UpgradePricePart", true, &shop->upgradeButton->gameObject());
    shop->AdText = &Object("AdText");
    shop->pricePanel = &Object("PricePanel");
    shop->priceUpgradePanel = &Object("PriceUpgradePanel");
    shop->gunUpgradeParticle = &Object("Particle", false);
    shop->MaxOut = {&Object("MaxOut")};
    // The price doubles as a sale mode for rifles: 0 is free, a positive number is the cost in
    // coins, -1 is unlocked by an ad and -2 is not for sale. The name is also the key for
    // ownership and upgrades in the preferences.
    const struct {
      const char* name;
      Sniper id;
      int price;
    } snipers[] = {{"Sig516", Sniper::Sig516, 0},          {"QBU88", Sniper::QBU88, 1500},
                   {"M82Barett", Sniper::M82Barett, 3000}, {"HK416", Sniper::HK416, 4000},
                   {"CSRX300", Sniper::CSRX300, -1},       {"Kar98", Sniper::Kar98, -2}};
    for (const auto& s : snipers) {
      GunProperties g = Entry(s.name, s.price);
      g.sniperEnum = s.id;
      // Set on all six rifles, yet the list shows it just for the one priced -2; the others show
      // their price or state.
      g.specialCaseString = "Soon";
      shop->myGuns.push_back(g);
    }
    const struct {
      const char* name;
      Pistol id;
      int price;
    } pistols[] = {{"DEagle", Pistol::DEagle, 0},
                   {"Pistol", Pistol::Pistol, 1200},
                   {"Revolver", Pistol::Revolver, -1}};
    for (const auto& p : pistols) {
      GunProperties g = Entry(p.name, p.price);
      g.pistolEnum = p.id;
      // Pistols have to be marked as such, while the rifles above rely on the default category of
      // GunProperties.
      g.gunCategory = Category::Pistol;
      shop->myPistolGuns.push_back(g);
    }
    coins = &Object("Coins").AddComponent<GameCoinsHandler>();
    // Counts currency refreshes, so tests can tell a completed payment (one refresh) from a
    // request that changed nothing (none).
    coins->UpdateCurrency.Subscribe([this] { ++refreshes; });
    // These values are static and outlive a test; without the reset, an ad request or a pending
    // gun from an earlier test would show up in the next one.
    Data_ZR::AdType = -1;
    WeaponShopEventListener::pendingRewardGun.reset();
    ads = &Object("Ads").AddComponent<AdsManager>();
    AdmobAdsManager::AdPlacement.clear();
  }

  Text& Label(std::string name) { return Object(std::move(name)).AddComponent<Text>(); }
  Image& Bar(std::string name) { return Object(std::move(name)).AddComponent<Image>(); }
  Button& MakeButton(std::string name) {
    GameObject& o = Object(std::move(name));
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }
  // Builds one shop entry with its own images and labels, named after the gun, so a check on one
  // gun cannot be met by another's objects. The entry is copied into the shop's list, but its
  // fields refer to the scene objects, so tests reach them through the list.
  GunProperties Entry(const std::string& name, int price) {
    GunProperties g;
    g.gunName = name;
    g.gunPrize = price;
    g.gunUpgrades = FourSteps();
    g.gunFbx = &Object(name + "Model");
    g.equipImage = &Bar(name + "Equipped");
    g.selectedImage = &Bar(name + "Selected");
    g.normalImage = &Bar(name + "Normal");
    g.AdIcon = &Bar(name + "AdIcon");
    g.stateText = &Label(name + "State");
    return g;
  }

  // Activation triggers the opening logic, so Close() followed by Open() runs it again; changes to
  // levels or ownership made before the call are taken into account.
  void Open() {
    shopObject->SetActive(true);
    Run(1);  // every typewriter and stat bar has finished
  }
  void Close() { shopObject->SetActive(false); }

  // An empty reference counts as hidden instead of being followed. For a reference to a GameObject
  // the plain overload below is preferred to this template.
  template <class T>
  static bool Shown(const platform::engine::Ref<T>& c) {
    return c && c->gameObject().activeSelf();
  }
  static bool Shown(const platform::engine::Ref<GameObject>& o) { return o && o->activeSelf(); }
  bool PricePartShown() const {
    return shop->upgradeButton->transform().GetChild(1)->gameObject().activeSelf();
  }

  GameObject* shopObject = nullptr;
  WeaponShopEventListener* shop = nullptr;
  GameCoinsHandler* coins = nullptr;
  AdsManager* ads = nullptr;
  int refreshes = 0;
};

TEST_F(WeaponShop, TheFirstOpeningOwnsAndEquipsTheFirstGunsAndOnlyTheFirst) {
  Open();
  EXPECT_TRUE(PrefsManager::IsGunUnlock("Sig516"));
  EXPECT_TRUE(PrefsManager::IsGunUnlock("DEagle"));
  EXPECT_FALSE(PrefsManager::IsGunUnlock("QBU88"));
  EXPECT_EQ(shop->gunName->text(), "Sig516");
  EXPECT_EQ(shop->currentGunLevel->text(), "LVL. 0");
  EXPECT_TRUE(Shown(shop->upgradeButton));
  EXPECT_FALSE(Shown(shop->purchaseButton));
  EXPECT_FLOAT_EQ(shop->damageSlider->fillAmount(), 0.3f) << "first fill above the step's 0.2";

  // With a second argument the call stores ownership; with the name alone it reads it.
  PrefsManager::IsGunUnlock("M82Barett", 1);
  PrefsManager::SetCurrentSniper(static_cast<int>(Sniper::M82Barett));
  Close();
  // The second opening must keep the player's rifle. Equipping the first gun again would put
  // Sig516 back here, and the shop would not open at index 2, the place of M82Barett.
  Open();
  EXPECT_EQ(PrefsManager::GetCurrentSniper(), static_cast<int>(Sniper::M82Barett));
  EXPECT_EQ(shop->sniperIndex, 2) << "the shop opens on the equipped rifle";
  EXPECT_EQ(shop->gunName->text(), "M82Barett");
}

// The three owns fields stand for the rifles at positions 1, 2 and 3: QBU88, M82Barett and HK416.
struct LevelGrantCase {
  int level;
  bool cycleDone;
  bool owns1, owns2, owns3;
};

class LevelGrant : public WeaponShop, public ::testing::WithParamInterface<LevelGrantCase> {};

TEST_P(LevelGrant, OwnsTheRiflesTheLevelHasEarned) {
  const LevelGrantCase c = GetParam();
  // Level and flag are stored before the shop opens, because the grant happens on opening.
  PrefsManager::SetCurrentLevel(c.level);
  if (c.cycleDone) PrefsManager::Is10LevelCompleteSet();
  Open();
  EXPECT_EQ(PrefsManager::IsGunUnlock("QBU88"), c.owns1);
  EXPECT_EQ(PrefsManager::IsGunUnlock("M82Barett"), c.owns2);
  EXPECT_EQ(PrefsManager::IsGunUnlock("HK416"), c.owns3);
}

// Level 2 earns QBU88, and the pair 6 and 7 marks where M82Barett is added. With the flag set, the
// pair 4 and 5 marks where HK416 is added. The grants are not a simple ladder: level 5 with the
// flag gives HK416 but not M82Barett.
INSTANTIATE_TEST_SUITE_P(Levels, LevelGrant,
                         ::testing::Values(LevelGrantCase{1, true, false, false, false},
                                           LevelGrantCase{2, false, true, false, false},
                                           LevelGrantCase{6, false, true, false, false},
                                           LevelGrantCase{7, false, true, true, false},
                                           LevelGrantCase{4, true, true, false, false},
                                           LevelGrantCase{5, true, true, false, true}));

struct PurchaseCase {
  const char* name;
  Category category;
  int index;
  int coins;
  bool bought;
  int coinsAfter;
  int adRequested;  // the pending reward kind afterwards, -1 for none
  const char* placement;
};

class Purchase : public WeaponShop, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, FollowsThePriceAndTheBalance) {
  const PurchaseCase c = GetParam();
  Open();
  // Set after opening, so the balance at the click is exactly the one in the table.
  PrefsManager::SetCoinsValue(c.coins);
  if (c.category == Category::Pistol) shop->SwitchToPistolCategory();
  const auto& list = c.category == Category::Pistol ? shop->myPistolGuns : shop->myGuns;
  const GunProperties& gun = list[static_cast<size_t>(c.index)];
  // For the ad rifle this display already asks for the ad; for the others the purchase button
  // below has to do the work.
  c.category == Category::Pistol ? shop->ShowPistolGun(c.index) : shop->ShowSniperGun(c.index);
  shop->OnClickPurchaseButton();
  Run(0.5f);
  EXPECT_EQ(PrefsManager::IsGunUnlock(gun.gunName), c.bought);
  EXPECT_EQ(PrefsManager::GetCoinsValue(), c.coinsAfter);
  EXPECT_EQ(Data_ZR::AdType, c.adRequested);
  EXPECT_EQ(ads->AdPlacement(), c.placement);
  const int equipped = c.category == Category::Pistol ? PrefsManager::GetCurrentPistol()
                                                      : PrefsManager::GetCurrentSniper();
  const int id = c.category == Category::Pistol ? static_cast<int>(gun.pistolEnum)
                                                : static_cast<int>(gun.sniperEnum);
  // Checks both directions: a bought gun must be the equipped one, and a gun that was not bought
  // must not be.
  EXPECT_EQ(equipped == id, c.bought) << "a bought gun is equipped at once";
  EXPECT_EQ(refreshes, c.bought ? 1 : 0);
  if (c.bought) {
    EXPECT_TRUE(Shown(gun.equipImage));
    EXPECT_FALSE(Shown(shop->purchaseButton));
    // Buying again takes nothing.
    shop->OnClickPurchaseButton();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), c.coinsAfter);
  }
}

// The balance check includes equality: 1500 coins buy the 1500 rifle, 1499 do not and stay
// untouched. The price -1 means different things in the two lists: a rifle asks for the
// SniperUnlock ad, whereas a pistol asks for nothing and stays locked. No balance buys the rifle
// priced -2.
INSTANTIATE_TEST_SUITE_P(
    Prices, Purchase,
    ::testing::Values(
        PurchaseCase{"RifleExactCoins", Category::Sniper, 1, 1500, true, 0, -1, ""},
        PurchaseCase{"RifleOneShort", Category::Sniper, 1, 1499, false, 1499, -1, ""},
        PurchaseCase{"RifleForAnAd", Category::Sniper, 4, 50, false, 50, Data_ZR::GunUnlock,
                     "SniperUnlock"},
        PurchaseCase{"RifleNotForSale", Category::Sniper, 5, 99999, false, 99999, -1, ""},
        PurchaseCase{"PistolExactCoins", Category::Pistol, 1, 1200, true, 0, -1, ""},
        PurchaseCase{"PistolOneShort", Category::Pistol, 1, 1199, false, 1199, -1, ""},
        PurchaseCase{"PistolMarkedForAnAd", Category::Pistol, 2, 500, false, 500, -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponShop, AnAdUnlockRifleAsksForTheAdOnlyFromTheFullDisplayAndTheRewardEquipsIt) {
  Open();
  // Browsing the list shows the rifle and its ad label without asking for anything, which the
  // unchanged -1 below confirms.
  shop->ShowSniperGunCategory(4);
  Run(0.5f);
  EXPECT_EQ(shop->purchaseButtonText->text(), "看广告解锁");
  EXPECT_EQ(Data_ZR::AdType, -1);
  EXPECT_FALSE(Shown(shop->pricePanel));

  // The full display asks for the ad by itself, without a click on the purchase button.
  shop->ShowSniperGun(4);
  EXPECT_EQ(Data_ZR::AdType, Data_ZR::GunUnlock);
  Data_ZR::RewardedAdWatched();
  EXPECT_TRUE(PrefsManager::IsGunUnlock("CSRX300"));
  EXPECT_EQ(PrefsManager::GetCurrentSniper(), static_cast<int>(Sniper::CSRX300));
  EXPECT_TRUE(Shown(shop->myGuns[4].equipImage));
  EXPECT_FALSE(Shown(shop->myGuns[4].AdIcon));
  EXPECT_EQ(refreshes, 1);
}

// The player asks for an ad for one gun, browses on while it plays, and the reward arrives with
// another gun on display: the gun asked for is paid, the one on display is untouched.
struct BrowsedAwayCase {
  const char* name;
  Category category;
  int asked;  // the entry the ad is asked for
  int browsedTo;
  Data_ZR::WatchVideoAdsReward kind;
};

class BrowsedAway : public WeaponShop, public ::testing::WithParamInterface<BrowsedAwayCase> {};

TEST_P(BrowsedAway, TheRewardPaysTheGunItWasAskedFor) {
  const BrowsedAwayCase c = GetParam();
  // Entry 1 of both lists must be owned, since the upgrade cases equip it, and one unlock case
  // browses to an owned rifle.
  PrefsManager::IsGunUnlock("QBU88", 1);
  PrefsManager::IsGunUnlock("Pistol", 1);
  Open();
  const bool pistol = c.category == Category::Pistol;
  if (pistol) shop->SwitchToPistolCategory();
  const auto& list = pistol ? shop->myPistolGuns : shop->myGuns;
  const std::string asked = list[static_cast<size_t>(c.asked)].gunName;
  const std::string other = list[static_cast<size_t>(c.browsedTo)].gunName;
  // Taken before the reward, to prove later that the unlock really changed the equipped rifle.
  const int otherSniper = PrefsManager::GetCurrentSniper();
  if (c.kind == Data_ZR::GunUpgrade) {
    pistol ? shop->ShowPistolGun(c.asked) : shop->ShowSniperGun(c.asked);
    // An owned rifle offers its upgrade only while equipped, so the gun is equipped before the
    // upgrade is pressed.
    shop->OnClickEquipButton();
    shop->OnClickUpgradeButton();  // no coins: the upgrade ad
  } else {
    shop->ShowSniperGun(c.asked);  // an ad-unlock rifle asks at once
  }
  ASSERT_EQ(Data_ZR::AdType, c.kind);
  pistol ? shop->ShowPistolGun(c.browsedTo) : shop->ShowSniperGun(c.browsedTo);
  // Read after browsing and before the reward, so any change found later can only come from the
  // reward.
  const bool otherOwned = PrefsManager::IsGunUnlock(other);
  Data_ZR::RewardedAdWatched();

  if (c.kind == Data_ZR::GunUpgrade) {
    EXPECT_EQ(PrefsManager::GetCurrentGunUpdateIndex(asked), 1);
  } else {
    EXPECT_TRUE(PrefsManager::IsGunUnlock(asked));
    EXPECT_EQ(PrefsManager::GetCurrentSniper(), static_cast<int>(shop->myGuns[4].sniperEnum));
    EXPECT_NE(PrefsManager::GetCurrentSniper(), otherSniper);
  }
  EXPECT_EQ(PrefsManager::GetCurrentGunUpdateIndex(other), 0);
  EXPECT_EQ(PrefsManager::IsGunUnlock(other), otherOwned);
  // One ad, one payment.
  Data_ZR::RewardedAdWatched();
  // The first delivery used up the request, so a second one must not add a step: an upgraded gun
  // stays at 1 and an unlocked one at 0.
  EXPECT_EQ(PrefsManager::GetCurrentGunUpdateIndex(asked), c.kind == Data_ZR::GunUpgrade ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, BrowsedAway,
    ::testing::Values(BrowsedAwayCase{"RifleUpgrade", Category::Sniper, 1, 0, Data_ZR::GunUpgrade},
                      BrowsedAwayCase{"PistolUpgrade", Category::Pistol, 1, 0, Data_ZR::GunUpgrade},
                      BrowsedAwayCase{"RifleUnlockBrowsedToABuyableRifle", Category::Sniper, 4, 3,
                                      Data_ZR::GunUnlock},
                      BrowsedAwayCase{"RifleUnlockBrowsedToAnOwnedRifle", Category::Sniper, 4, 1,
                                      Data_ZR::GunUnlock}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponShop, TheListShowsEachGunsStateAndTheAdLabelOnlyWithAnUpgradeShortOfCoins) {
  Open();
  // Collects the state labels of the rifles in list order, so one comparison covers the whole
  // list.
  auto states = [this] {
    std::vector<std::string> out;
    for (const GunProperties& g : shop->myGuns) out.push_back(g.stateText->text());
    return out;
  };
  EXPECT_EQ(states(),
            (std::vector<std::string>{"EQUIPPED", "1500", "3000", "4000", "WATCH AD", "Soon"}));
  // The equipped rifle short of coins for its upgrade: the ad label instead of the price.
  EXPECT_TRUE(Shown(shop->AdText));
  EXPECT_FALSE(PricePartShown());
  // Guns with nothing to upgrade never show it.
  for (int i : {1, 5}) {
    shop->ShowSniperGun(i);
    EXPECT_FALSE(Shown(shop->AdText)) << shop->myGuns[static_cast<size_t>(i)].gunName;
  }

  // Exactly the price of QBU88. Buying it also equips it, so Sig516 drops from EQUIPPED to OWNED
  // in the same step.
  PrefsManager::SetCoinsValue(1500);
  shop->ShowSniperGun(1);
  shop->OnClickPurchaseButton();
  EXPECT_EQ(states()[0], "OWNED");
  EXPECT_EQ(states()[1], "EQUIPPED");
  shop->ShowSniperGun(0);
  EXPECT_FALSE(Shown(shop->AdText)) << "an owned rifle that is not equipped offers no upgrade";
  EXPECT_EQ(shop->myPistolGuns[0].stateText->text(), "") << "the other list waits for its tab";
  // Switching the tab is what fills in the pistol labels, which were still empty a line earlier.
  shop->SwitchToPistolCategory();
  EXPECT_EQ(shop->myPistolGuns[0].stateText->text(), "EQUIPPED");
  EXPECT_EQ(shop->myPistolGuns[1].stateText->text(), "1200");
}

TEST_F(WeaponShop, ANotForSaleRifleShowsItsOwnLabelAndCannotBeBought) {
  Open();
  shop->ShowSniperGun(5);
  Run(0.5f);
  EXPECT_EQ(shop->purchaseButtonText->text(), "Soon");
  // The button stays visible with the rifle's own label but takes no presses, and the price panel
  // is hidden because -2 is not an amount.
  EXPECT_FALSE(shop->purchaseButton->interactable);
  EXPECT_FALSE(Shown(shop->pricePanel));
}

struct UpgradeCase {
  Category category;
  int shortBy;  // coins below the price of the next step
};

class Upgrade : public WeaponShop, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrade, PaysWithCoinsOrAsksForTheUpgradeAd) {
  const UpgradeCase c = GetParam();
  Open();
  const bool pistol = c.category == Category::Pistol;
  if (pistol) shop->SwitchToPistolCategory();
  Run(0.5f);
  const std::string name = pistol ? "DEagle" : "Sig516";
  // The next step costs 100, so shortBy 0 leaves exactly enough and shortBy 1 leaves 99. The gun
  // is shown again afterwards so that the display reflects the new balance.
  PrefsManager::SetCoinsValue(100 - c.shortBy);
  pistol ? shop->ShowPistolGun(0) : shop->ShowSniperGun(0);
  Run(0.5f);
  // The leading blanks are part of the expected text: one when the ad label is shown, two when the
  // price is.
  EXPECT_EQ(shop->upgradeButtonText->text(), c.shortBy ? " 升级" : "  升级");
  EXPECT_EQ(Shown(shop->AdText), c.shortBy > 0);
  EXPECT_EQ(PricePartShown(), c.shortBy == 0);
  EXPECT_EQ(shop->priceUpgradeText->text(), "100");

  shop->OnClickUpgradeButton();
  // The celebration is for an upgrade that happened, never for an ad that was only asked for.
  EXPECT_EQ(Shown(shop->gunUpgradeParticle), c.shortBy == 0);
  if (c.shortBy == 0) {
    EXPECT_EQ(PrefsManager::GetCurrentGunUpdateIndex(name), 1);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    EXPECT_EQ(refreshes, 1);
  } else {
    EXPECT_EQ(PrefsManager::GetCurrentGunUpdateIndex(name), 0);
    EXPECT_EQ(Data_ZR::AdType, Data_ZR::GunUpgrade);
    // Compared letter for letter, so the expected placement has to match the spelling the shop
    // uses.
    EXPECT_EQ(ads->AdPlacement(), pistol ? "PistolUpgrade" : "RiffleUpgradeButton");
    // Delivers the reward for the remembered gun. The step goes from 0 to 1 while the 99 coins
    // stay, and the particle that was still off after the click now shows.
    Data_ZR::RewardedAdWatched();
    EXPECT_TRUE(Shown(shop->gunUpgradeParticle));
    EXPECT_EQ(PrefsManager::GetCurrentGunUpdateIndex(name), 1);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 100 - c.shortBy) << "the ad pays for the step";
    EXPECT_EQ(refreshes, 2) << "the grant refreshes, and so does the dispatcher after it";
  }
  // Gives the particle time to switch itself off and the level label time to settle on the new
  // step.
  Run(2.1f);
  EXPECT_FALSE(Shown(shop->gunUpgradeParticle));
  EXPECT_EQ(shop->currentGunLevel->text(), "LVL. 1");
}

// One coin short and exactly enough, for both categories, since rifles and pistols use different
// placements and display calls.
INSTANTIATE_TEST_SUITE_P(Balances, Upgrade,
                         ::testing::Values(UpgradeCase{Category::Sniper, 0},
                                           UpgradeCase{Category::Sniper, 1},
                                           UpgradeCase{Category::Pistol, 0},
                                           UpgradeCase{Category::Pistol, 1}));

TEST_F(WeaponShop, AtTheLastStepARifleOffersNoUpgradeAndAPistolShowsItsMaximum) {
  // Index 3 is the last of the four steps. The two lists treat it differently: the rifle hides its
  // upgrade button, while the pistol keeps it visible but disabled, with a maximum label.
  PrefsManager::SetCurrentGunUpdateIndex("Sig516", 3);
  PrefsManager::SetCurrentGunUpdateIndex("DEagle", 3);
  Open();
  EXPECT_EQ(shop->currentGunLevel->text(), "LVL. 3");
  EXPECT_FALSE(Shown(shop->upgradeButton));

  shop->SwitchToPistolCategory();
  Run(0.5f);
  EXPECT_EQ(shop->currentGunLevel->text(), "LVL. 3");
  EXPECT_TRUE(Shown(shop->upgradeButton));
  EXPECT_FALSE(shop->upgradeButton->interactable);
  EXPECT_EQ(shop->upgradeButtonText->text(), "  最高等级");
  EXPECT_FALSE(PricePartShown());
  EXPECT_FALSE(Shown(shop->MaxOut[0]));

  // A late upgrade reward never lifts a gun past its last step.
  WeaponShopEventListener::pendingRewardGun = {Category::Pistol, "DEagle"};
  shop->OnRewardUpgrade();
  EXPECT_EQ(PrefsManager::GetCurrentGunUpdateIndex("DEagle"), 3);
  // Nor does the button, pressed by name.
  PrefsManager::SetCoinsValue(1000);
  // Calling the handler skips the disabled state of the button, so the limit has to hold in the
  // handler itself, with no coins taken.
  shop->OnClickUpgradeButton();
  EXPECT_EQ(PrefsManager::GetCurrentGunUpdateIndex("DEagle"), 3);
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 1000);
}

TEST_F(WeaponShop, ADamagedUpgradeStepShowsTheNearestStep) {
  // Step 40 does not exist; it is shown as step 3, the last one, whose damage value of 1.0 fills
  // the bar.
  PrefsManager::SetCurrentGunUpdateIndex("Sig516", 40);
  Open();
  EXPECT_EQ(shop->currentGunLevel->text(), "LVL. 3");
  EXPECT_FLOAT_EQ(shop->damageSlider->fillAmount(), 1.0f);
}

TEST_F(WeaponShop, TheNameIsTypedWholeCharacterByCharacterAndANewDisplayStopsTheOldOne) {
  shop->myGuns[1].gunName = "狙击步枪X";
  Open();
  // Ownership is stored under the gun's name, so it has to be recorded under the changed one.
  PrefsManager::IsGunUnlock("狙击步枪X", 1);
  shop->ShowSniperGun(1);
  std::vector<std::string> seen;
  // Thirty frames of a sixtieth of a second cover half a second in steps fine enough to catch each
  // typed character on its own. A text is recorded just when it differs from the last one.
  for (int frame = 0; frame < 30; ++frame) {
    engine.Step(1.0f / 60);
    if (seen.empty() || seen.back() != shop->gunName->text()) seen.push_back(shop->gunName->text());
  }
  // Four of the five characters take three bytes each in UTF-8, so typing by bytes would show
  // broken text in between. Typing by characters gives six states, from empty to the full name.
  const std::vector<std::string> prefixes = {"", "狙", "狙击", "狙击步", "狙击步枪", "狙击步枪X"};
  EXPECT_EQ(seen, prefixes);

  shop->ShowSniperGun(1);
  // Leaves the first name half typed when the display changes. If its typing went on, it would
  // write over the new name, so the label is checked after a full second.
  Run(0.05f);
  shop->ShowSniperGun(0);
  Run(1);
  EXPECT_EQ(shop->gunName->text(), "Sig516");
}

}  // namespace
}  // namespace qorvan
