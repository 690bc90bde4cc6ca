#pragma once

#include <chrono>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "progress/PrefsManager.h"

namespace qorvan {

namespace platform::ui {
class Text;
class Button;
}  // namespace platform::ui

// The timed reward: a fixed coin gift that can be claimed once per interval, with a live
// countdown to the next claim.
class RewardManager : public platform::engine::Component {
 public:
  using RewardTime = PrefsManager::RewardTime;
  static constexpr int kRewardCoins = 1000;

  std::chrono::seconds rewardInterval = std::chrono::hours(24);
  std::string lastRewardTimeKey{PrefsManager::kLastRewardTimeKey};
  platform::engine::Ref<platform::ui::Text> countdownText;
  platform::engine::Ref<platform::ui::Button> claimButton;
  platform::engine::Ref<platform::engine::GameObject> cashEffect;
  RewardTime lastRewardTime{};
  RewardTime nextRewardTime{};

  void CheckReward();
  void UpdateCountdown();
  void ClaimReward();

  // The countdown text of a remaining span: hours (without whole days), minutes and seconds.
  static std::string CountdownText(RewardTime now, RewardTime next);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  void ReadLastRewardTime();
};

}  // namespace qorvan
