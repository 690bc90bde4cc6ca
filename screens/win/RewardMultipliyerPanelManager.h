#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::ui {
class Text;
}

// The multiplier strip of an end screen: starts the screen's payout step a little after the
// panel shows, and hands the player's multiplier choice to the win screen.
class RewardMultipliyerPanelManager : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::ui::Text> _2xText;
  int rewardMultiPlayer = 2;
  bool isFailed = false;
  // Seconds after the panel shows until its payout step starts (once per showing).
  float postDelay = 0.5f;

  RewardMultipliyerPanelManager();

  void WinPostCaller();
  void Show2X();
  void _2x() { Preview(2); }
  void _3x() { Preview(3); }
  void _4x() { Preview(4); }
  void _5x() { Preview(5); }
  void OnClickRewardMultiPlayer();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Preview(int multiplier);
};

}  // namespace qorvan
