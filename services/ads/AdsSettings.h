#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/sdk/ads/LocalAdsSettings.h"
#include "services/ads/AdmobBanner.h"

namespace qorvan {

class AdmobAdsManager;
class AdsManager;
class MediationInitialization;
class InternetConnectivity;

// One banner slot of the ad network manager's lists.
struct BannerSlotSettings {
  int BannerPosition = 1;
  bool ShowBannerOnLoad = true;
  bool Use3Ids = true;
  qorvan::BannerType BannerType = qorvan::BannerType::AdaptiveBanner;
  std::string BannerIdHigh, BannerIdMedium, BannerId;
};

// The ad units and designer values of the ad objects, from data/ads.json. The defaults are the
// components' own; the components take the installed values when they are created.
struct AdsSettings {
  static constexpr std::string_view kFileName = "ads.json";

  struct Admob {
    bool UseInterstitial3Ids = true, UseRewarded3Ids = true, UseRewardedInterstitial3Ids = true;
    bool UseAppOpen = false, UseRewardedVideo = false, UseBigBanner = false;
    bool UseMediationBanner = false, UseAdmobBanner = false, FamilyAds = false;
    bool UseDeviceCheck = false, isAppOpenShowOnStart = false;
    std::string AppOpenId;
    std::string InterstitialHighId, InterstitialMediumId, InterstitialLowId;
    std::string RewardedAdIDHigh, RewardedAdIDMedium, RewardedAdIDLow;
    std::string Rewarded_Interstitial_High, Rewarded_Interstitial_Medium,
        Rewarded_Interstitial_Default;
    std::vector<BannerSlotSettings> Banners, BigBanners;
  } admob;
  int AdsTimerThreshold = 30;
  struct Mediation {
    std::string appKey;
    int position = 2;  // 1 top, 2 bottom
    bool ShowBannerOnStart = false;
  } mediation;
  struct Connectivity {
    float timeOut = 2;
    int ping = 300;
    std::string address = "8.8.8.8";
  } connectivity;

  // The test ads of this machine (the "local" section), read with the rest of the file.
  platform::sdk::LocalAdsSettings local;

  static platform::data::DataResult<AdsSettings> Load(const std::filesystem::path& file);
  static platform::data::DataResult<AdsSettings> Parse(std::string_view text,
                                                       const std::string& file);

  static const AdsSettings& Current();
  static void Install(const AdsSettings& settings);

  // The manager also gets its banner slots, as child objects.
  void ApplyTo(AdmobAdsManager& manager) const;
  void ApplyTo(AdsManager& facade) const;
  void ApplyTo(MediationInitialization& mediation) const;
  void ApplyTo(InternetConnectivity& connectivity) const;
};

}  // namespace qorvan
