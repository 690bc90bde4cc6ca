#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "screens/win/WinReward.h"

namespace qorvan {

namespace platform::ui {
class Text;
}

// The fail screen: shows and pays the failed level's own reward row at once, then offers to go
// back to the menu or to skip the level through a rewarded ad. Paid once and skipped once per
// mission, however often the panel or the ad reports come.
class FailPanelEventListner : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using TextRef = Ref<platform::ui::Text>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  TextRef healthText;
  TextRef totalText;
  TextRef headShotPercentageText;
  TextRef accuracyPercentageText;
  TextRef healthPercentageText;
  std::vector<WinReward> levelReward;
  int totalReward = 0;
  GameObjectRef skiped;
  GameObjectRef con;

  FailPanelEventListner();

  void WinPanelPost();
  void ContinueOn();
  void OnClickContinueButton();
  void OnClickNextButton();
  void OnClickMainMenuButton();
  void OnClickSkipButtonButton();
  void OnSkipButton();
  // Esc, the phone's back button: back to the menu without an ad, from the moment the panel
  // shows; the mission's reward is paid first when the count has not paid it yet.
  void OnBackButton();

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  bool paid_ = false;
  bool skipped_ = false;
  bool leaving_ = false;  // back to the menu by Esc
};

}  // namespace qorvan
