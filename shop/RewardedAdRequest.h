#pragma once

#include <string_view>

#include "progress/Data_ZR.h"

namespace qorvan {

// Records the pending reward kind, then asks the ads facade for a rewarded video. Without a
// facade nothing is shown and nothing will be granted.
void RequestRewardedAd(Data_ZR::WatchVideoAdsReward kind, std::string_view placement);

}  // namespace qorvan
