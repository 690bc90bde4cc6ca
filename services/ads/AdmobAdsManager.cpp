#include "services/ads/AdmobAdsManager.h"

#include "platform/engine/Engine.h"

namespace qorvan {

using platform::engine::Engine;

void AdmobAdsManager::OnCreate() {
  if (Instance && Instance.get() != this) {
    Engine::Current().Destroy(gameObject());
    return;
  }
  Instance = this;
  Engine::Current().KeepAcrossLoads(gameObject());
}

void AdmobAdsManager::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

}  // namespace qorvan
