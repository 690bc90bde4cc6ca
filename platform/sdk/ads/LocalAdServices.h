#pragma once

#include "platform/sdk/ads/AdServices.h"
#include "platform/sdk/ads/LocalAdNetwork.h"
#include "platform/sdk/ads/LocalAdsSettings.h"
#include "platform/sdk/ads/LocalMediation.h"
#include "platform/sdk/ads/LocalPing.h"

namespace qorvan::platform::sdk {

// The desktop program's ad SDKs, installed for this object's lifetime: the ad network, the
// mediation network and the ping, set up from the "local" section of data/ads.json (read and
// checked with the rest of the game's data). The window finds the ad on screen through Current().
class LocalAdServices {
 public:
  // `clock` (seconds) times loads, shows and the ping; empty: the real clock. A headless run passes
  // the game's unscaled clock, so its ads take the same frames every time.
  explicit LocalAdServices(const LocalAdsSettings& settings,
                           const LocalAdSchedule::Clock& clock = {});
  ~LocalAdServices();
  LocalAdServices(const LocalAdServices&) = delete;
  LocalAdServices& operator=(const LocalAdServices&) = delete;

  static LocalAdServices* Current() { return current_; }

  LocalAdNetwork& network() { return network_; }
  LocalMediation& mediation() { return mediation_; }

 private:
  static inline LocalAdServices* current_ = nullptr;
  LocalAdsSettings settings_;
  LocalAdNetwork network_;
  LocalMediation mediation_;
  LocalPing ping_;
  AdServices::Scope scope_;
};

}  // namespace qorvan::platform::sdk
