#include "services/ads/AdsManager.h"

#include "platform/engine/Log.h"

namespace qorvan {

void AdsManager::ShowInterstitial(std::string_view placement) {
  placement_ = placement;
  platform::engine::Log::Info("ShowInterstitial " + placement_);
}

}  // namespace qorvan
