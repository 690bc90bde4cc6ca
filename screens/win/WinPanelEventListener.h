#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "screens/win/WinReward.h"

namespace qorvan {

namespace platform::ui {
class Text;
}

// The win screen: advances the level and pays the reward together, shows the reward breakdown and
// counts the total up, offers a rewarded-ad multiplier, lets the player collect and goes back to
// the menu. A mission is won once, so the level moves on and the coins are paid once, however
// often the panel is shown again.
class WinPanelEventListener : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using TextRef = Ref<platform::ui::Text>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  TextRef headShotText;
  TextRef accuracyText;
  TextRef healthText;
  TextRef totalText;
  TextRef headShotPercentageText;
  TextRef accuracyPercentageText;
  TextRef healthPercentageText;
  std::vector<WinReward> levelReward;
  int totalReward = 0;
  GameObjectRef continueButton;
  GameObjectRef _2xButton;
  GameObjectRef _2xbar;
  TextRef cashText;
  TextRef tCash2;
  GameObjectRef cashEffect;
  int rewardedMultiply = 1;

  WinPanelEventListener();

  void CashUpdate();
  void LevelSelectLogicOnAnimation();
  void WinPanelPost() {}
  void Show2X();
  void OnClick2xRewardButtonButton(int rewardMultiplayer);
  void UpdateDoubleCoins();
  void OnClickContinueButton();
  void OnClickNextButton();
  void InvokeableNextScene();
  void NextScene();
  void OnClickMainMenuButton();
  // Esc, the phone's back button: the way on without an ad. The coins are paid already, so the
  // player goes straight back to the menu: no multiplier, no interstitial, and a coin effect or
  // delayed scene change still under way no longer shows one.
  void OnBackButton();
  void LevelBar() {}

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  platform::engine::Routine _2xThingOn();
  void ShowBreakdown(const WinReward& row);

  void Pay();

  bool paid_ = false;       // the level advanced and the reward paid
  int rewardRow_ = 0;       // the reward table's row this win pays
  bool collected_ = false;  // the player went on: the multiplier is no longer offered
  bool leaving_ = false;    // back to the menu without an ad
  platform::engine::RoutineId counter_ = 0;
  platform::engine::RoutineId reveal_ = 0;
};

// Brings an object up from nothing: scale zero, active, grown to full size over 0.2 s of real
// time with a pulse at the end.
void Reveal(const platform::engine::Ref<platform::engine::GameObject>& object);

}  // namespace qorvan
