#include "services/ads/AdsManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace qorvan {

using platform::engine::Engine;

void AdsManager::OnCreate() {
  // Every scene that can come first carries a facade; one is enough for the whole run.
  if (Instance && Instance != this) {
    Engine::Current().Destroy(gameObject());
    return;
  }
  Instance = this;
  Engine::Current().KeepAcrossLoads(gameObject());
}

void AdsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdsManager::ShowInterstitial(std::string_view placement) {
  placement_ = placement;
  platform::engine::Log::Info("ShowInterstitial " + placement_);
}

}  // namespace qorvan
