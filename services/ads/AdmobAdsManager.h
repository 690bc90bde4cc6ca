#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/sdk/ads/AdTypes.h"
#include "platform/sdk/analytics/DesignAnalytics.h"
#include "services/ads/AdmobBase.h"

namespace qorvan {

class AdmobBanner;

// The one object that talks to the ad network: keeps interstitials, rewarded videos and rewarded
// interstitials preloaded in up to three tiers (High, Medium, Low), shows them in a fixed order of
// preference, runs the app-open ad and the banner lists, starts the mediation network once the ad
// network is up, reports every ad step to analytics and hands earned rewards to the reward hub.
// Kept across scene loads; a second copy destroys its own object so the first stays in charge.
class AdmobAdsManager : public AdmobBase {
 public:
  enum class BannerPos {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
  };
  struct MyBanner {
    BannerPos BannerPosition = BannerPos::Bottom;
    platform::engine::Ref<AdmobBanner> Banner;
  };
  using PositionEvent = platform::engine::Event<int>;

  static inline platform::engine::Ref<AdmobAdsManager> Instance;
  // Banners come from the mediation source instead of the ad network.
  static bool MediationBannerOn() { return Instance && Instance->UseMediationBanner; }
  // While true, the app-open ad stays away: another full-screen ad or the review flow is up.
  static inline bool blockAppOpen = false;
  static inline bool deviceCheck = false;
  // The placement of the ad being requested or shown, for the ad events.
  static inline std::string AdPlacement;
  static inline bool firstAppopen = false;

  bool UseInterstitial3Ids = true;
  bool UseRewarded3Ids = true;
  bool UseRewardedInterstitial3Ids = true;
  // Whether the app-open ad is used; the remote switch overwrites it at start-up.
  bool UseAppOpen = false;
  bool UseRewardedVideo = false;
  bool UseBigBanner = false;
  bool UseMediationBanner = false;
  bool UseAdmobBanner = false;
  // Ask for non-personalised ads (and tell analytics not to use ad personalisation signals).
  bool FamilyAds = false;
  bool UseDeviceCheck = false;
  bool isAppOpenShowOnStart = false;
  std::vector<MyBanner> Banners;
  std::vector<MyBanner> BigBanners;
  std::string AppOpenId;
  std::string InterstitialHighId, InterstitialMediumId, InterstitialLowId;
  std::string RewardedAdIDHigh, RewardedAdIDMedium, RewardedAdIDLow;
  std::string Rewarded_Interstitial_High, Rewarded_Interstitial_Medium,
      Rewarded_Interstitial_Default;

  platform::engine::Event<> OnRewardedVideoCompleted, NoVideoAvailble, OnRewardedAdShow,
      OnRewardedAdClose, OnInterstitialAdShow, OnInterstitialAdClose, OnBannerHide, OnBannerShow,
      OnAppOpenShow, OnAppOpenHide;
  PositionEvent OnBannerLoaded;

  // Loaded ads, one per tier (0: none).
  platform::sdk::AdId interstitialHigh = 0, interstitialMedium = 0, interstitialLow = 0;
  platform::sdk::AdId rewardedAdHigh = 0, rewardedAdMedium = 0, rewardedAd = 0;
  platform::sdk::AdId rewardedInterstitialAdHigh = 0, rewardedInterstitialAdMedium = 0,
                      rewardedInterstitialAddefault = 0;
  bool isRewardedInterHighLoaded = false, isRewardedInterMediumLoaded = false,
       isRewardedInterDefaultLoaded = false;
  platform::sdk::AdId appopenad = 0;
  double expiretime = 0;  // wall-clock seconds
  bool isShowingAd = false;
  static constexpr double TIMEOUT = 4 * 60 * 60;
  bool IsAdmobInitialized = false;

  // Wall-clock seconds for the app-open expiry; tests replace it.
  std::function<double()> WallClock;

  static bool IsDeviceValid();
  void IntializeAdmob();

  void LoadBanner();
  void ShowBanner();
  void HideBanner();
  void LoadBigBanner();
  void ShowBigBanner();
  void HideBigBanner();
  void DestoryBannerTop();
  void DestoryBannerBottom();

  void RequestInterstitialHigh();
  void RequestInterstitialMedium();
  void RequestInterstitialLow();
  bool HasInterstitialAvailable() const;
  void ShowInterstitial();
  void ShowInterstitialVideoAd();

  void LoadRewardedVideo() { RequestRewardedVideoHigh(); }
  void RequestRewardedVideoHigh();
  void RequestRewardedVideoMedium();
  void RequestRewardedVideoLow();
  bool IsRewardedVideoAvaialable() const;
  void ShowRewardedVideo();
  void ShowRewardedVideoAPI();
  void ShowRewardedInterstitialVideo();

  void LaodRewardedInterstitial() { RequestRewardedInterstitialHigh(); }
  void RequestRewardedInterstitialHigh();
  void RequestRewardedInterstitialMedium();
  void RequestRewardedInterstitial();
  bool HasRewardedInterstitialAd() const;
  void ShowrewardedInterstitial();
  void ShowRewardedInterstitialAd();

  void LoadOpenApp();
  void ShowAppOpenAdIfAvailable();
  void showAppOpenOnStart();
  bool IsAppOpenAdTimedOut() const;

  static void unblockAppOpen() { blockAppOpen = false; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnPause(bool paused) override;
  void OnDestroy() override;

 private:
  enum class Reward { R0, R1, R2, Video };
  using AdSlot = platform::sdk::AdId AdmobAdsManager::*;
  using FlagSlot = bool AdmobAdsManager::*;

  void StartServices();
  double Now() const;
  platform::sdk::AdRequest BuildRequest() const;
  void SendAdEvent(platform::sdk::AdAction action, platform::sdk::AdType type) const;
  void Keep(AdSlot slot, platform::sdk::AdId ad);
  void Drop(AdSlot slot);
  // Destroys an ad, or, when it is the one on screen, marks it to be destroyed when it closes.
  void Release(platform::sdk::AdId ad);
  bool OnScreen(AdSlot slot) const;
  // Every full-screen show goes through Present and every full-screen ad's events through Watch,
  // so the manager always knows which ad is on screen.
  void Present(platform::sdk::AdId ad,
               std::function<void(const platform::sdk::AdReward&)> onReward);
  void Watch(platform::sdk::AdId ad, platform::sdk::FullScreenAdEvents events);
  void ShowingEnded(platform::sdk::AdId ad);
  void RunDeferredLoad();
  bool CanShow(platform::sdk::AdId ad) const;
  // Loads one tier; the answer arrives later on the main thread. A tier whose ad is on screen
  // loads once that ad closes.
  void LoadTier(
      platform::sdk::AdFormat format, const std::string& unit, AdSlot slot,
      std::function<void(AdmobAdsManager&, platform::sdk::AdId)> loaded,
      std::function<void(AdmobAdsManager&, const std::optional<platform::sdk::AdError>&)> failed);
  platform::sdk::FullScreenAdEvents InterstitialEvents();
  platform::sdk::FullScreenAdEvents RewardedEvents(bool mediumTier);
  platform::sdk::FullScreenAdEvents RewardedInterstitialEvents(FlagSlot loadedFlag);
  platform::sdk::FullScreenAdEvents AppOpenEvents();
  void ShowRewarded(platform::sdk::AdId ad, Reward reward);
  void GrantReward(Reward reward, const platform::sdk::AdReward& earned);
  void NothingToShow();
  bool ShowRewardedInterstitialTier(AdSlot slot, FlagSlot flag, const char* line);
  void CustomEvent(std::string_view name) const;
  void DesignEvent(std::string_view name) const;
  void RegisterOperations();
  static void ForEachSlot(const std::vector<MyBanner>& list, void (AdmobBanner::*call)());

  std::set<platform::sdk::AdId> rewardGranted_;
  platform::sdk::AdId showing_ = 0;
  bool retireShowing_ = false;  // replaced or dropped while on screen: destroyed when it closes
  AdSlot deferredSlot_ = nullptr;
  std::function<void()> deferredLoad_;
  int appOpenSwitch_ = 0;  // our subscription to the remote "IsAppOpen"
};

}  // namespace qorvan
