#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::ui {
class ScrollView;
class Text;
}  // namespace platform::ui

// The menu's coin shop: coin packs earned by watching rewarded ads, the larger ones only after
// several ads. Progress towards a pack lasts as long as the menu scene.
class ShopPanelEventListner : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  Ref<platform::ui::ScrollView> scrollReact;
  float Pos = 1;  // the list's vertical position when the shop opens, 0 to 1
  // The coin-fly effects, one per pack.
  GameObjectRef Cash1, Cash2, Cash3, Cash4, cash5, cash6;

  int totalCountOf3000Coins = 1, countOf3000Coins = 0;
  Ref<platform::ui::Text> countOf3000CoinsText;
  int totalCountOf1500Coins = 1, countOf1500Coins = 0;
  Ref<platform::ui::Text> countOf1500CoinsText;
  int totalCountOf12000Coins = 1, countOf12000Coins = 0;
  Ref<platform::ui::Text> countOf12000CoinsText;
  int totalCountOf3700Coins = 1, countOf3700Coins = 0;
  Ref<platform::ui::Text> countOf3700CoinsText;
  int totalCountOf5700Coins = 1, countOf5700Coins = 0;
  Ref<platform::ui::Text> countOf5700CoinsText;

  void OnClick250CoinsButton();
  void OnClick750CoinsButton();
  void OnClick1550CoinsButton();
  void OnClick2400CoinsButton();
  void OnClick3700CoinsButton();
  void OnClick5000CoinsButton();

  // The grants the reward dispatcher calls once an ad's reward is earned.
  void _250Coins();
  void OnRewardGetof750Coins();
  void OnRewardGetOf1550Coins();
  void OnRewardGetOf2400Coins();
  void OnRewardGetOf3700Coins();
  void OnRewardGetOf5000Coins();
  void Cash1Collected();

  // Writes every progress text ("0/3"), as the shop shows it before any reward.
  void ShowProgress();

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  // One more view towards a multi-view pack; the pack pays when the count reaches the required
  // count, and the count starts over.
  void CountView(int& count, int required, const Ref<platform::ui::Text>& text, int coins,
                 const GameObjectRef& effect);
};

}  // namespace qorvan
