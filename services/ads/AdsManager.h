#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace qorvan {

// The one entry point through which screens ask for ads, each request named by a placement.
class AdsManager : public platform::engine::Component {
 public:
  static inline AdsManager* Instance = nullptr;

  int AdsTimerThreshold = 30;
  int timer = 0;
  static inline bool ShowAd = false;
  static inline bool RewardOnInterstitial = false;

  // The placement of the last request, handed to whichever ad source shows it.
  const std::string& AdPlacement() const { return placement_; }

  // An interstitial now, mediation source first. Until an ad source exists there is nothing to
  // show, and the request is only recorded.
  void ShowInterstitial(std::string_view placement);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::string placement_;
};

}  // namespace qorvan
