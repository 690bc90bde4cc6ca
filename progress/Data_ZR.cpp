#include "progress/Data_ZR.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Time.h"
#include "progress/GameCoinsHandler.h"
#include "services/ads/RewardedAdHook.h"

namespace qorvan {

namespace {
// Coin packs and the win multiplier refresh the coin displays themselves, at the end of their
// coin-fly effect; every other kind is refreshed here.
bool RefreshesAfterGrant(int kind) {
  return kind == Data_ZR::GunUpgrade || kind >= Data_ZR::MultiPlayedCoins;
}
}  // namespace

void Data_ZR::RewardedAdWatched() {
  platform::engine::Time::SetTimeScale(1);
  InvokeAbleMethod();
}

void Data_ZR::InvokeAbleMethod() {
  const int kind = AdType;
  if (kind < 0 || kind >= kRewardKinds) return;
  const Grant grant = grants_[static_cast<size_t>(kind)];
  // A reward reported while the scene of its panel is not loaded has no one to grant it; say so
  // rather than pretend it was granted.
  if (!grant || !grant()) {
    platform::engine::Log::Warning("Reward " + std::to_string(kind) + " has no panel to grant it");
    return;
  }
  if (RefreshesAfterGrant(kind)) GameCoinsHandler::RefreshCoinDisplays();
}

void Data_ZR::SetGrant(WatchVideoAdsReward kind, Grant grant) {
  if (kind < 0 || kind >= kRewardKinds) return;
  grants_[static_cast<size_t>(kind)] = grant;
}

void Data_ZR::OnCreate() {
  if (!platform::engine::KeepOne(Instance, *this)) return;
  // Every ad source hands its earned reward to this hook.
  RewardedAdHook::RewardedAdWatched = &Data_ZR::RewardedAdWatched;
}

void Data_ZR::OnDestroy() {
  if (!platform::engine::ReleaseOne(Instance, *this)) return;
  RewardedAdHook::RewardedAdWatched = nullptr;
}

}  // namespace qorvan
