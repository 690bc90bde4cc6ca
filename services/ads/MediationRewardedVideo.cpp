/*
 * Plays rewarded videos from the mediation network and pays out their rewards. A show request sets
 * rewardPending_ and calls the SDK; the handlers installed in OnStart then report the video's
 * progress and pass its reward to Rewarded, which grants it through RewardedAdHook. If no video is
 * available, or showing one fails, the ad network's rewarded ads take over. rewardPending_ ties
 * the two halves together, so each new path that shows a video has to set it first.
 */
#include "services/ads/MediationRewardedVideo.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/sdk/ads/AdServices.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "services/ads/AdText.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/MediationInitialization.h"
#include "services/ads/RewardedAdHook.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;
using platform::sdk::AdAction;
using platform::sdk::AdServices;
using platform::sdk::AdType;

namespace {

void RewardedAdEvent(AdAction action) {
  platform::sdk::AnalyticsServices::Design().AdEvent(
      action, AdType::RewardedVideo, "ironsource",
      adtext::EventPlacement(AdmobAdsManager::AdPlacement));
}

}  // namespace

void MediationRewardedVideo::OnCreate() {
  if (!platform::engine::KeepOne(Instance, *this)) return;
  // The closed handler invokes this by name, so the two strings must match.
  RegisterOperation("ResetAppOpen", [this] { ResetAppOpen(); });
}

void MediationRewardedVideo::OnDestroy() {
  platform::engine::ReleaseOne(Instance, *this);
}

void MediationRewardedVideo::ResetAppOpen() {
  // MediationInterstitial uses the same static flag, so a reset from either component lowers it
  // for both.
  AdmobAdsManager::blockAppOpen = false;
}

void MediationRewardedVideo::OnStart() {
  // A duplicate component must not install the handlers a second time.
  if (Instance.get() != this) return;
  auto& events = AdServices::Mediation().events();
  events.rewardedAvailable = [](const std::string& info) {
    Log::Info(info);
    RewardedAdEvent(AdAction::Loaded);
  };
  events.rewardedOpened = [] {
    RewardedAdEvent(AdAction::Show);
    if (auto* m = AdmobAdsManager::Instance.get()) m->OnRewardedAdShow.Invoke();
  };
  events.rewarded = [](const platform::sdk::MediationPlacement& placement) {
    Log::Info(std::to_string(placement.rewardAmount) + " " + placement.rewardName);
    if (auto* self = MediationRewardedVideo::Instance.get()) self->Rewarded();
  };
  events.rewardedClosed = [] {
    if (auto* m = AdmobAdsManager::Instance.get()) m->OnRewardedAdClose.Invoke();
    // Closing leaves rewardPending_ as it is, so a reward that arrives after the close is still
    // granted.
    if (auto* self = MediationRewardedVideo::Instance.get()) self->Invoke("ResetAppOpen", 1);
  };
  events.rewardedClosedLog = [] { Log::Info("Rewarded video closed"); };
  events.rewardedUnavailable = [] { Log::Info("Rewarded video unavailable"); };
  events.rewardedShowFailed = [](const platform::sdk::AdError& error) {
    Log::Info("Rewarded video failed to show: " + error.Text());
    RewardedAdEvent(AdAction::FailedShow);
    // Cleared before the fall-back starts, so a late mediation reward cannot be paid on top of the
    // ad network's own.
    if (auto* self = MediationRewardedVideo::Instance.get()) self->rewardPending_ = false;
    if (auto* m = AdmobAdsManager::Instance.get()) m->ShowRewardedVideo();
  };
  events.rewardedClicked = [](const platform::sdk::MediationPlacement& placement) {
    Log::Info(placement.name);
    RewardedAdEvent(AdAction::Clicked);
  };
}

void MediationRewardedVideo::Rewarded() {
  // Two reward callbacks for one video pay once: the first finds true and clears it, the second
  // finds false and only logs.
  if (!rewardPending_) {
    Log::Warning("Mediation reward without a video shown for it; ignored");
    return;
  }
  // Cleared before Grant, because a listener that asks for another video sets it again, and
  // clearing it afterwards would lose that video's reward.
  rewardPending_ = false;
  RewardedAdHook::Grant();
  if (auto* m = AdmobAdsManager::Instance.get()) m->OnRewardedVideoCompleted.Invoke();
  RewardedAdEvent(AdAction::RewardReceived);
}

bool MediationRewardedVideo::IsRewardedAvailable() const {
  return MediationInitialization::Usable(false) &&
         AdServices::Mediation().IsRewardedVideoAvailable();
}

void MediationRewardedVideo::ShowRewardedVideoButtonClicked() {
  AdmobAdsManager* manager = AdmobAdsManager::Instance.get();
  if (!manager || !manager->IsValidSDK()) return;
  if (IsRewardedAvailable()) {
    // Set before the SDK call, so a reward raised during the call is already accepted.
    rewardPending_ = true;
    AdServices::Mediation().ShowRewardedVideo();
    platform::sdk::AnalyticsServices::Design().DesignEvent("RewardedVideo");
    AdmobAdsManager::blockAppOpen = true;
    if (AdsManager::Instance) AdsManager::Instance->StartTimer();
    return;
  }
  manager->ShowRewardedVideo();
}

// Goes straight to the SDK, with no availability test, no fall-back to the ad network and no timer
// restart; ShowRewardedVideoButtonClicked has all three.
void MediationRewardedVideo::ShowRewardedVideo() {
  if (!MediationInitialization::Usable(false)) return;
  rewardPending_ = true;
  AdServices::Mediation().ShowRewardedVideo();
  AdmobAdsManager::blockAppOpen = true;
}

}  // namespace qorvan
