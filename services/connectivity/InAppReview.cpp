#include "services/connectivity/InAppReview.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/sdk/system/SystemServices.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;
using platform::sdk::ReviewTask;

InAppReview::InAppReview() = default;
InAppReview::~InAppReview() = default;

void InAppReview::OnCreate() {
  if (!platform::engine::KeepOne(Instance, *this)) return;
  RegisterOperation("UnblockAppOpen", [this] { UnblockAppOpen(); });
}

void InAppReview::OnDisable() {
  // The routine stops with the object; app-open ads must not stay blocked by a review that can
  // no longer end.
  if (reviewing_) UnblockAppOpen();
  reviewing_ = false;
}

void InAppReview::OnDestroy() {
  platform::engine::ReleaseOne(Instance, *this);
}

void InAppReview::ShowInGameRating() {
  // One review at a time: a second press while the store is still answering changes nothing.
  if (reviewing_ || !isActiveAndEnabled()) return;
  AdmobAdsManager::blockAppOpen = true;
  reviewing_ = true;
  StartRoutine(ReviewRoutine());
}

void InAppReview::UnblockAppOpen() {
  AdmobAdsManager::blockAppOpen = false;
}

platform::engine::Routine InAppReview::ReviewRoutine() {
  _reviewManager = platform::sdk::SystemServices::Review().CreateClient();
  const ReviewTask* task = &_reviewManager->RequestReviewFlow();
  co_await platform::engine::WaitUntil([task] { return task->isDone; });
  if (task->error.empty()) {
    task = &_reviewManager->LaunchReviewFlow(task->info);
    co_await platform::engine::WaitUntil([task] { return task->isDone; });
  }
  reviewing_ = false;
  if (!task->error.empty()) {
    // Left blocked, the app-open ad would never come back this run.
    Log::Warning("In app review failed: " + task->error);
    Invoke("UnblockAppOpen", 1);
    co_return;
  }
  Log::Info("In app Review Successfull!");
  if (AnalyticsManager::instance) AnalyticsManager::instance->CustomOtherEvent("InAppReview");
  Invoke("UnblockAppOpen", 1);
}

}  // namespace qorvan
