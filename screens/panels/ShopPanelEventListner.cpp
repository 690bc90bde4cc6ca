/*
 * Sells coin packs for rewarded ads. A button press only requests an ad for a reward kind; the
 * coins come later, when the grant registered for that kind in OnCreate finds the shop through the
 * menu singleton and calls its reward method. The 250 pack pays on each grant, while the larger
 * packs go through CountView, which counts views in this component's fields and pays on the last
 * one needed. The counts live only in those fields, so a new panel starts from zero.
 */
#include "screens/panels/ShopPanelEventListner.h"

#include <limits>
#include <string>

#include "feedback/MenuFeedback.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "progress/Data_ZR.h"
#include "progress/GameCoinsHandler.h"
#include "progress/PrefsManager.h"
#include "screens/menu/MainMenuSingoltonManager.h"
#include "shop/RewardedAdRequest.h"

namespace qorvan {

namespace {

ShopPanelEventListner* MenuShop() {
  return MainMenuSingoltonManager::Instance ? MainMenuSingoltonManager::Instance->shopPanel.get()
                                            : nullptr;
}

// The reward method is a template argument, so each grant is a plain function that holds no
// pointer to a panel. The shop is looked up when the reward arrives; with no menu or no shop panel
// the result is false and nothing is paid.
template <void (ShopPanelEventListner::*Grant)()>
bool GrantThroughShop() {
  ShopPanelEventListner* shop = MenuShop();
  if (!shop) return false;
  (shop->*Grant)();
  // True means the method ran, not that coins were paid: the first of three required views only
  // moves the counter.
  return true;
}

// Stores the new balance before the displays refresh, as they would otherwise show the old one:
// 100 coins and a 250 pack give 350. A pack without an effect still pays.
void Pay(int coins, const platform::engine::Ref<platform::engine::GameObject>& effect) {
  PrefsManager::SetCoinsValue(PrefsManager::GetCoinsValue() + coins);
  if (effect) effect->SetActive(true);
  // The coin displays show the new balance at once; a coin-fly effect refreshes them again when
  // its coins land.
  GameCoinsHandler::RefreshCoinDisplays();
}

void Ask(Data_ZR::WatchVideoAdsReward kind, const char* placement) {
  RequestRewardedAd(kind, placement);
  PlaySound(SoundManager::SoundName::Click);
}

}  // namespace

void ShopPanelEventListner::OnCreate() {
  // Each kind has to be the one its OnClick handler passes to Ask, or a watched ad would run
  // another pack's grant.
  Data_ZR::SetGrant(Data_ZR::Coins250, &GrantThroughShop<&ShopPanelEventListner::_250Coins>);
  Data_ZR::SetGrant(Data_ZR::Coins750,
                    &GrantThroughShop<&ShopPanelEventListner::OnRewardGetof750Coins>);
  Data_ZR::SetGrant(Data_ZR::Coins1550,
                    &GrantThroughShop<&ShopPanelEventListner::OnRewardGetOf1550Coins>);
  Data_ZR::SetGrant(Data_ZR::Coins2400,
                    &GrantThroughShop<&ShopPanelEventListner::OnRewardGetOf2400Coins>);
  Data_ZR::SetGrant(Data_ZR::Coins3700,
                    &GrantThroughShop<&ShopPanelEventListner::OnRewardGetOf3700Coins>);
  Data_ZR::SetGrant(Data_ZR::Coins5000,
                    &GrantThroughShop<&ShopPanelEventListner::OnRewardGetOf5000Coins>);
  RegisterOperation("OnClick250CoinsButton", [this] { OnClick250CoinsButton(); });
  RegisterOperation("OnClick750CoinsButton", [this] { OnClick750CoinsButton(); });
  RegisterOperation("OnClick1550CoinsButton", [this] { OnClick1550CoinsButton(); });
  RegisterOperation("OnClick2400CoinsButton", [this] { OnClick2400CoinsButton(); });
  RegisterOperation("OnClick3700CoinsButton", [this] { OnClick3700CoinsButton(); });
  RegisterOperation("OnClick5000CoinsButton", [this] { OnClick5000CoinsButton(); });
  RegisterOperation("Cash1Collected", [this] { Cash1Collected(); });
  ShowProgress();
}

// Runs at each showing, so the list goes back to Pos however far it was scrolled before.
void ShopPanelEventListner::OnEnable() {
  if (scrollReact)
    scrollReact->SetNormalizedPosition({std::numeric_limits<float>::quiet_NaN(), Pos});
}

void ShopPanelEventListner::ShowProgress() {
  auto show = [](const Ref<platform::ui::Text>& text, int count, int required) {
    if (text) text->SetText(std::to_string(count) + "/" + std::to_string(required));
  };
  show(countOf3000CoinsText, countOf3000Coins, totalCountOf3000Coins);
  show(countOf1500CoinsText, countOf1500Coins, totalCountOf1500Coins);
  show(countOf12000CoinsText, countOf12000Coins, totalCountOf12000Coins);
  show(countOf3700CoinsText, countOf3700Coins, totalCountOf3700Coins);
  show(countOf5700CoinsText, countOf5700Coins, totalCountOf5700Coins);
}

void ShopPanelEventListner::OnClick250CoinsButton() {
  Ask(Data_ZR::Coins250, "CoinsButton250");
}
void ShopPanelEventListner::OnClick750CoinsButton() {
  Ask(Data_ZR::Coins750, "CoinsButton750");
}
void ShopPanelEventListner::OnClick1550CoinsButton() {
  Ask(Data_ZR::Coins1550, "CoinsButton1000");
}
void ShopPanelEventListner::OnClick2400CoinsButton() {
  Ask(Data_ZR::Coins2400, "CoinsButton2400");
}
void ShopPanelEventListner::OnClick3700CoinsButton() {
  Ask(Data_ZR::Coins3700, "CoinsButton3000");
}
void ShopPanelEventListner::OnClick5000CoinsButton() {
  Ask(Data_ZR::Coins5000, "CoinsButton5000");
}

void ShopPanelEventListner::_250Coins() {
  Pay(250, Cash1);
}

void ShopPanelEventListner::Cash1Collected() {
  Pay(1000, Cash1);
}

// With required at 3, the text after successive views reads 1/3, 2/3 and 0/3: the third view
// resets the count and pays before the text is written, so 3/3 never appears. With the default of
// 1 each view pays and the text stays 0/1.
void ShopPanelEventListner::CountView(int& count, int required, const Ref<platform::ui::Text>& text,
                                      int coins, const GameObjectRef& effect) {
  ++count;
  // A required count below one would never be reached; such a pack pays on every view.
  if (count >= required) {
    count = 0;
    Pay(coins, effect);
  }
  if (text) text->SetText(std::to_string(count) + "/" + std::to_string(required));
}

// The coins argument alone sets the payout, not the number in a counter's name: here the 3000
// counter serves the 750 pack.
void ShopPanelEventListner::OnRewardGetof750Coins() {
  CountView(countOf3000Coins, totalCountOf3000Coins, countOf3000CoinsText, 750, Cash2);
}
void ShopPanelEventListner::OnRewardGetOf1550Coins() {
  CountView(countOf1500Coins, totalCountOf1500Coins, countOf1500CoinsText, 1550, Cash3);
}
void ShopPanelEventListner::OnRewardGetOf2400Coins() {
  CountView(countOf12000Coins, totalCountOf12000Coins, countOf12000CoinsText, 2400, Cash4);
}
void ShopPanelEventListner::OnRewardGetOf3700Coins() {
  CountView(countOf3700Coins, totalCountOf3700Coins, countOf3700CoinsText, 3700, cash5);
}
// The pack is sold as 5000 coins, so it pays 5000.
void ShopPanelEventListner::OnRewardGetOf5000Coins() {
  CountView(countOf5700Coins, totalCountOf5700Coins, countOf5700CoinsText, 5000, cash6);
}

}  // namespace qorvan
