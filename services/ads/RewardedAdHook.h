#pragma once

#include <functional>

#include "platform/engine/Log.h"

namespace qorvan {

// Where every earned rewarded-ad reward goes, whichever ad source showed the ad. The reward hub
// installs its RewardedAdWatched here; with nothing installed the reward is only logged.
struct RewardedAdHook {
  static inline std::function<void()> RewardedAdWatched;

  static void Grant() {
    if (RewardedAdWatched)
      RewardedAdWatched();
    else
      platform::engine::Log::Warning("Rewarded ad watched, but no reward hub is listening");
  }
};

}  // namespace qorvan
