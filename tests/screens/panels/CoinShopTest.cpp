/*
 * Checks how watched ads become coins in the menu's shop. The pending kind sits in the static
 * Data_ZR::AdType, and the dispatcher reads it and reaches the shop through the menu hub. Packs
 * that need several views count them up, pay on the last and begin again.
 */
#include <gtest/gtest.h>

#include <string>

#include "PanelFixture.h"
#include "platform/ui/Text.h"
#include "progress/Data_ZR.h"
#include "screens/menu/MainMenuSingoltonManager.h"
#include "screens/panels/ShopPanelEventListner.h"

namespace qorvan {
namespace {

using platform::ui::Text;

// The menu hub with its coin shop; the 750 pack needs 3 views, the 5000 pack 2.
class CoinShop : public PanelFixture {
 protected:
  CoinShop() {
    hub = &Add<MainMenuSingoltonManager>("Hub");
    // Wired while inactive, so that the first showing already has the required counts and can
    // write "0/3".
    auto& panel = Object("Shop", false);
    shop = &panel.AddComponent<ShopPanelEventListner>();
    shop->totalCountOf3000Coins = 3;
    shop->totalCountOf5700Coins = 2;
    shop->countOf3000CoinsText = &Add<Text>("Progress750", &panel);
    shop->Cash2 = &Object("Cash2", false);
    panel.SetActive(true);
    hub->shopPanel = shop;
  }

  // The reward dispatcher's grant of an earned ad.
  void Earn(Data_ZR::WatchVideoAdsReward kind) {
    // The kind goes in first, because the dispatcher takes no argument.
    Data_ZR::AdType = kind;
    Data_ZR::InvokeAbleMethod();
  }

  MainMenuSingoltonManager* hub = nullptr;
  ShopPanelEventListner* shop = nullptr;
};

TEST_F(CoinShop, AMultiViewPackPaysOnlyOnItsLastViewAndStartsOver) {
  PrefsManager::SetCoinsValue(100);
  EXPECT_EQ(shop->countOf3000CoinsText->text(), "0/3");
  const struct {
    const char* text;
    int coins;
  } views[] = {{"1/3", 100}, {"2/3", 100}, {"0/3", 850}, {"1/3", 850}};
  // Views one and two leave 100 coins, the third adds 750 and clears the counter, and the fourth
  // opens a new round without paying.
  for (const auto& view : views) {
    Earn(Data_ZR::Coins750);
    EXPECT_EQ(shop->countOf3000CoinsText->text(), view.text);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), view.coins);
  }
  EXPECT_TRUE(shop->Cash2->activeSelf());
}

TEST_F(CoinShop, EachPackCountsAgainstItsOwnRequiredViews) {
  Earn(Data_ZR::Coins750);
  Earn(Data_ZR::Coins5000);
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
  // The third view overall but the second of this pack, so it completes 2 of 2 while the 750 pack
  // stays at 1 of 3.
  Earn(Data_ZR::Coins5000);
  // The pack sold as 5000 coins pays 5000.
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 5000);
  EXPECT_EQ(shop->countOf3000Coins, 1);
}

TEST_F(CoinShop, TheSingleViewPackPaysAtOnce) {
  Earn(Data_ZR::Coins250);
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 250);
}

TEST_F(CoinShop, AButtonRecordsThePendingKindEvenWithoutAnAdsFacade) {
  // Starts from another kind, so that the check proves the button replaced it.
  Data_ZR::AdType = Data_ZR::GunUpgrade;
  shop->OnClick2400CoinsButton();
  EXPECT_EQ(Data_ZR::AdType, Data_ZR::Coins2400);
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
}

TEST_F(CoinShop, ARewardWithNoMenuOpenGrantsNothing) {
  // The shop object is still in the scene; only the hub leading to it is gone.
  engine.Destroy(hub->gameObject());
  Earn(Data_ZR::Coins250);
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
}

}  // namespace
}  // namespace qorvan
