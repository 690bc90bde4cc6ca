#pragma once

#include <functional>

#include "progress/PrefsManager.h"

namespace qorvan {

// The wall clock the timed reward reads. The game runs on the device clock; tests set their own
// to move time by hand.
class RewardClock {
 public:
  using Source = std::function<PrefsManager::RewardTime()>;

  static PrefsManager::RewardTime Now() {
    return source_ ? source_() : PrefsManager::RewardTimeNow();
  }
  // An empty source goes back to the device clock.
  static void SetSource(Source source) { source_ = std::move(source); }

 private:
  static inline Source source_;
};

}  // namespace qorvan
