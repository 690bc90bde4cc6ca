#pragma once

#include <string>

#include "platform/sdk/ads/AdTypes.h"
#include "services/ads/AdmobBase.h"

namespace qorvan {

// Size of a banner slot's views; the big banners are medium rectangles.
enum class BannerType {
  AdaptiveBanner = 0,
  NormalBanner = 1,
  SmartBanner = 2,
  MediumRectangle = 3
};

// One banner placement of the ad network: up to three views of one size and position (the High,
// Medium and Low ad units) loaded as a fall-back chain; the best loaded one is shown.
class AdmobBanner : public AdmobBase {
 public:
  bool ShowBannerOnLoad = true;
  bool Use3Ids = true;
  int BannerPosition = 1;  // an AdmobAdsManager::BannerPos code
  qorvan::BannerType BannerType = qorvan::BannerType::AdaptiveBanner;
  std::string BannerIdHigh;
  std::string BannerIdMedium;
  std::string BannerId;

  platform::sdk::AdId bannerViewHigh = 0;
  platform::sdk::AdId bannerViewMedium = 0;
  platform::sdk::AdId bannerView = 0;
  bool HighBannerLoaded = false;
  bool MediumBannerLoaded = false;
  bool LowBannerLoaded = false;
  bool isShowing = false;
  bool LastTimeActive = false;

  void RequestHighBanner();
  void RequestBannerMedium();
  void RequestLowBanner();
  void ShowBanner();
  void ShowBanner(int adpos);
  void HideBanner();
  void DestoryBanner();

 protected:
  void OnDestroy() override;

 private:
  enum class Tier { High, Medium, Low };
  bool Usable() const;
  bool IsBig() const { return BannerType == qorvan::BannerType::MediumRectangle; }
  void Request(Tier tier);
  void Loaded(Tier tier, platform::sdk::AdId view);
  void Failed(Tier tier);
  platform::sdk::AdId& View(Tier tier);
  bool& LoadedFlag(Tier tier);
  void Shown(platform::sdk::AdId view);

  int generation_ = 0;
};

}  // namespace qorvan
