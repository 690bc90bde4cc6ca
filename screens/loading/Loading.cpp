#include "screens/loading/Loading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Routine;
using platform::engine::Time;
using platform::engine::WaitForEndOfFrame;
using platform::engine::WaitForSecondsRealtime;
using platform::engine::WaitUntil;

Loading::Loading() {
  RegisterOperation("OnSceneLoad", [this] { OnSceneLoad(); });
}

std::string Loading::PercentLabel(float fill) {
  const long percent = std::lround(std::clamp(fill, 0.0f, 1.0f) * 100.0f);
  char text[8];
  std::snprintf(text, sizeof text, "%02ld%%", percent);
  return text;
}

void Loading::Show(float fill, std::string label) {
  fill_ = fill;
  if (Progress) Progress->SetFillAmount(fill);
  if (Percentage) Percentage->SetText(std::move(label));
}

bool Loading::AdNetworkReady() const {
  const AdmobAdsManager* ads = AdmobAdsManager::Instance.get();
  return !ads || ads->IsAdmobInitialized;
}

void Loading::OnStart() {
  StartRoutine(StartUp());
}

Routine Loading::StartUp() {
  co_await WaitForSecondsRealtime(startDelay);
  if (ShowAppOpen) {
    const float giveUpAt = Time::unscaledTime() + adNetworkWaitLimit;
    co_await WaitUntil(
        [this, giveUpAt] { return AdNetworkReady() || Time::unscaledTime() >= giveUpAt; });
    if (!AdNetworkReady()) platform::engine::Log::Warning("Loading: the ad network is not ready");
    Show(0.1f, PercentLabel(0.1f));
    co_await WaitForSecondsRealtime(3);
  }
  OnSceneLoad();
}

void Loading::OnSceneLoad() {
  StartRoutine(LoadRoutine());
  if (AnalyticsManager* analytics = AnalyticsManager::instance.get())
    analytics->CustomScreenEvent("Loading_" + target);
}

Routine Loading::LoadRoutine() {
  Show(0, "00");
  co_await WaitForSecondsRealtime(0.1f);
  // A target that is not a scene of the game is logged by the engine; the screen stays up
  // rather than dropping the player into nothing.
  load_ = Engine::Current().LoadSceneAsync(target);
  if (!load_) co_return;
  load_->allowSceneActivation = false;
  for (;;) {
    co_await WaitForEndOfFrame();
    const float p = load_->progress;
    // Once the scene has switched there is nothing left to show; waiting for the bar to equal the
    // progress would never end, as the bar runs ahead of it.
    if (load_->isDone) {
      load_ = nullptr;
      StopAllRoutines();
      co_return;
    }
    const float gap = std::abs(p - fill_);
    const float k = gap == 0 ? 1 : std::clamp(Time::unscaledDeltaTime() * 0.3f / gap, 0.0f, 1.0f);
    const float f = fill_ + (p + 0.1f - fill_) * k;
    Show(f, PercentLabel(f));
    if (ShowAppOpen && f > 0.7f && !appOpenCallStopper) {
      appOpenCallStopper = true;
      if (AdmobAdsManager* ads = AdmobAdsManager::Instance.get()) ads->showAppOpenOnStart();
    }
    if (f >= 0.99f) load_->allowSceneActivation = true;
  }
}

}  // namespace qorvan
