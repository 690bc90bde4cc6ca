#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace qorvan {

// The one entry point through which screens ask for ads, each request named by a placement. It
// decides which ad source is asked first, spaces timed interstitials with a timer, and hides the
// banners around a timed interstitial, bringing back the ones that were showing.
class AdsManager : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<AdsManager> Instance;
  // True once the timer has run out; cleared by StartTimer.
  static inline bool ShowAd = false;
  static inline bool RewardOnInterstitial = false;

  int AdsTimerThreshold = 30;  // seconds
  int timer = 0;
  platform::engine::RoutineId timerRoutine = 0;

  // The placement of the last request, handed to whichever ad source shows it.
  const std::string& AdPlacement() const;

  // An interstitial now, mediation source first; the timer is not consulted.
  void ShowInterstitial(std::string_view placement);
  void ShowRewardedVideo(std::string_view placement);
  void ShowVideoAdOnTimer(std::string_view placement);
  void ShowAdmobAdOnTimer(std::string_view placement);
  void ShowAdmobInterstitial(std::string_view placement);
  void ShowMediationInterstitial(std::string_view placement);
  void StartTimer();

  void ShowBannerTop();
  void HideBannerTop();
  void ShowBannerBottom();
  void HideBannerBottom();
  void ShowBannerAll();
  void HideAllBanners();
  void HideBannerAll();
  void ShowBigBannnerAll();
  void HideBigBannnerAll();
  void HideBigBannneTop();
  void HideBigBannneBottom();
  void ShowMediationBanner();
  void SetBannerState();
  void ShowAllLastActiveBanner();
  void ShowLastActiveBanners();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  platform::engine::Routine AdTimer();
  void showRewardedVideo();
  void showVideoAdOnTimer();
  void showAdmobOnTimer();
  void PrepareTimedInterstitial(std::string_view placement);
  void SideBanner(bool top, bool show);
  void BigBannersAt(int position);

  std::vector<int> subscriptions_;
};

}  // namespace qorvan
