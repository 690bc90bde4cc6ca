/*
 * Writes the shared AdType first, so it is already set when ShowRewardedVideo is called.
 */
#include "shop/RewardedAdRequest.h"

#include "services/ads/AdsManager.h"

namespace qorvan {

void RequestRewardedAd(Data_ZR::WatchVideoAdsReward kind, std::string_view placement) {
  Data_ZR::AdType = kind;
  if (AdsManager::Instance) AdsManager::Instance->ShowRewardedVideo(placement);
}

}  // namespace qorvan
