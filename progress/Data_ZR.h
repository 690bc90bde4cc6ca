#pragma once

#include <array>

#include "platform/engine/Component.h"

namespace qorvan {

// Hands out the reward of a rewarded ad. A screen records the pending kind in AdType before it
// asks for the ad; when the ad network reports the reward as earned, RewardedAdWatched grants
// that kind through the panel that owns it.
class Data_ZR : public platform::engine::Component {
 public:
  enum WatchVideoAdsReward {
    GunUpgrade = 0,
    Coins2X = 1,
    Coins1550 = 2,
    Coins250 = 3,
    Coins750 = 4,
    Coins2400 = 5,
    Coins3700 = 6,
    Coins5000 = 7,
    MultiPlayedCoins = 8,
    OnAdGunAfterProgression = 9,
    SkipLevel = 10,
    GunUnlock = 11,
  };
  static constexpr int kRewardKinds = 12;

  // Finds the panel that grants one kind (through the hub of the scene that owns it) and grants
  // it; false when that panel is not there, so nothing was granted.
  using Grant = bool (*)();

  static inline platform::engine::Ref<Data_ZR> Instance;
  static inline int AdType = GunUpgrade;

  // The ad network's earned-reward report: back to normal speed, then the grant. The first
  // dispatcher installs it as the ad sources' reward hook.
  static void RewardedAdWatched();
  static void InvokeAbleMethod();

  // The panel that owns a kind installs its grant; installing again replaces it.
  static void SetGrant(WatchVideoAdsReward kind, Grant grant);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline std::array<Grant, kRewardKinds> grants_{};
};

}  // namespace qorvan
