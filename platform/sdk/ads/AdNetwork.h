#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/sdk/ads/AdTypes.h"

namespace qorvan::platform::sdk {

// The ad network: full-screen ads (interstitial, rewarded, rewarded interstitial, app-open) and
// banner views. Every callback reaches the game on the main thread, through AdCallbackQueue,
// some time after the call that caused it, or never.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void SetPauseAppOnBackground(bool pause) = 0;
  virtual void Initialize(std::function<void()> onComplete) = 0;

  virtual void Load(AdFormat format, std::string_view adUnit, const AdRequest& request,
                    AdLoadCallback onResult) = 0;
  // Replaces the callbacks of a loaded ad.
  virtual void SetEvents(AdId ad, FullScreenAdEvents events) = 0;
  virtual bool CanShow(AdId ad) const = 0;
  // onReward is called for rewarded kinds once the viewer has earned the reward.
  virtual void Show(AdId ad, std::function<void(const AdReward&)> onReward) = 0;
  virtual void Destroy(AdId ad) = 0;
  virtual std::string ResponseInfo(AdId ad) const = 0;

  virtual AdId CreateBanner(std::string_view adUnit, BannerSize size, int position,
                            BannerEvents events) = 0;
  virtual void LoadBanner(AdId banner, const AdRequest& request) = 0;
  virtual void ShowBanner(AdId banner) = 0;
  virtual void HideBanner(AdId banner) = 0;
  virtual void SetBannerPosition(AdId banner, int position) = 0;
  virtual void DestroyBanner(AdId banner) = 0;

  // Called once a frame on the main thread: a network without a thread of its own delivers what
  // has become due.
  virtual void Update() {}
};

}  // namespace qorvan::platform::sdk
