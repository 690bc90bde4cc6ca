#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/sdk/ads/AdTypes.h"
#include "platform/sdk/analytics/MediationImpression.h"

namespace qorvan::platform::sdk {

// A rewarded placement of the mediation network, as its reward callback reports it.
struct MediationPlacement {
  std::string name;
  std::string rewardName;
  int rewardAmount = 0;
};

// The mediation network's event subscriptions; each is one listener, any may be left empty.
struct MediationEvents {
  std::function<void()> interstitialReady;
  std::function<void(const AdError&)> interstitialLoadFailed;
  std::function<void()> interstitialShowSucceeded;
  std::function<void(const AdError&)> interstitialShowFailed;
  std::function<void()> interstitialClicked;
  std::function<void()> interstitialOpened;
  std::function<void()> interstitialClosed;

  std::function<void()> rewardedOpened;
  std::function<void()> rewardedClosed;
  std::function<void()> rewardedClosedLog;  // a second listener of the close
  std::function<void(const std::string& info)> rewardedAvailable;
  std::function<void()> rewardedUnavailable;
  std::function<void(const MediationPlacement&)> rewarded;
  std::function<void(const AdError&)> rewardedShowFailed;
  std::function<void(const MediationPlacement&)> rewardedClicked;

  std::function<void()> bannerLoaded;
  std::function<void(const AdError&)> bannerLoadFailed;
  std::function<void()> bannerClicked;
  std::function<void()> bannerScreenPresented;
  std::function<void()> bannerScreenDismissed;

  std::function<void(const MediationImpression&)> impression;
};

// The ad mediation network: interstitials, rewarded videos (which it loads on its own) and one
// banner. Callbacks reach the game on the main thread through AdCallbackQueue.
class MediationNetwork {
 public:
  virtual ~MediationNetwork() = default;

  MediationEvents& events() { return events_; }

  // The network's object inside the app; without it nothing can be asked.
  virtual bool HasAgent() const = 0;
  virtual void ValidateIntegration() = 0;
  virtual std::string Version() const = 0;
  virtual void SetConsent(bool consent) = 0;
  virtual void Init(std::string_view appKey) = 0;
  virtual void SetPauseGame(bool pause) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  // position: 1 top, 2 bottom.
  virtual void LoadBanner(BannerSize size, bool adaptive, int position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;

  // Called once a frame on the main thread (see AdNetwork::Update).
  virtual void Update() {}

 private:
  MediationEvents events_;
};

}  // namespace qorvan::platform::sdk
