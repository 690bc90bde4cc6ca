/*
 * Load and show calls append a line to lines_, take the next outcome from a deque, or a default
 * once it is empty, and answer, if at all, through callbacks. Interstitial and rewarded shows draw
 * on one shared script, while interstitial and banner loads have a script each. A show that
 * succeeds either closes at once through Close or leaves its kind in showing_ until FinishShowing
 * ends it.
 */
#include "platform/sdk/ads/ScriptedMediation.h"

#include "platform/sdk/ads/AdCallbackQueue.h"
#include "platform/sdk/ads/LocalAdSchedule.h"

namespace qorvan::platform::sdk {

namespace {
using Q = LocalAdSchedule;
std::string Flag(bool on) {
  return on ? "true" : "false";
}
}  // namespace

ScriptedLoad ScriptedMediation::Next(std::deque<ScriptedLoad>& script, ScriptedLoad fallback) {
  if (script.empty()) return fallback;
  // Copied before pop_front, which destroys the element that front() refers to.
  const ScriptedLoad outcome = script.front();
  script.pop_front();
  return outcome;
}

// Both show methods call this before they check readiness, so a show attempted without an ad still
// uses up one scripted outcome.
ScriptedShow ScriptedMediation::NextShow() {
  if (shows_.empty()) return ScriptedShow::Complete;
  const ScriptedShow outcome = shows_.front();
  shows_.pop_front();
  return outcome;
}

void ScriptedMediation::SetConsent(bool consent) {
  lines_.push_back("SetConsent " + Flag(consent));
}
void ScriptedMediation::Init(std::string_view appKey) {
  lines_.push_back("Init " + std::string(appKey));
}
void ScriptedMediation::SetPauseGame(bool pause) {
  lines_.push_back("SetPauseGame " + Flag(pause));
}
void ScriptedMediation::OnApplicationPause(bool paused) {
  lines_.push_back("OnApplicationPause " + Flag(paused));
}

void ScriptedMediation::LoadInterstitial() {
  lines_.push_back("LoadInterstitial");
  switch (Next(interstitialLoads_, defaultInterstitialLoad_)) {
    case ScriptedLoad::Fill:
      // Readiness changes only when the queue runs this, so a show made before then fails unless
      // the flag was already set. The flag goes first so that the handler may show the ad straight
      // away. The lambda holds this, so the object must outlive the queued callback.
      AdCallbackQueue::Post([this] {
        interstitialReady_ = true;
        if (events().interstitialReady) events().interstitialReady();
      });
      break;
    case ScriptedLoad::NoFill:
    case ScriptedLoad::Empty:
      Q::Deliver(events().interstitialLoadFailed, AdError{509, "No fill"});
      break;
    case ScriptedLoad::Never:
      break;
  }
}

void ScriptedMediation::ShowInterstitial() {
  lines_.push_back("ShowInterstitial");
  const ScriptedShow outcome = NextShow();
  if (outcome == ScriptedShow::Never) return;
  // A scripted success still fails when no ad is ready. This path and Never leave
  // interstitialReady_ alone, so a loaded ad remains for the next call.
  if (outcome == ScriptedShow::FailToShow || !interstitialReady_) {
    Q::Deliver(events().interstitialShowFailed, AdError{520, "Scripted failure to show"});
    return;
  }
  interstitialReady_ = false;
  Q::Deliver(events().interstitialOpened);
  Q::Deliver(events().interstitialShowSucceeded);
  Q::Deliver(events().impression, impression_);
  if (outcome == ScriptedShow::Open)
    showing_ = Showing::Interstitial;
  else
    Close(Showing::Interstitial, false);
}

void ScriptedMediation::ShowRewardedVideo() {
  lines_.push_back("ShowRewardedVideo");
  const ScriptedShow outcome = NextShow();
  if (outcome == ScriptedShow::Never) return;
  if (outcome == ScriptedShow::FailToShow || !rewardedAvailable_) {
    Q::Deliver(events().rewardedShowFailed, AdError{520, "Scripted failure to show"});
    return;
  }
  // Unlike an interstitial, a show leaves rewardedAvailable_ set; only SetRewardedAvailable
  // changes it.
  Q::Deliver(events().rewardedOpened);
  Q::Deliver(events().impression, impression_);
  if (outcome == ScriptedShow::Open)
    showing_ = Showing::Rewarded;
  else
    Close(Showing::Rewarded, outcome == ScriptedShow::Complete);
}

void ScriptedMediation::FinishShowing(bool earnReward) {
  const Showing kind = showing_;
  // Cleared before Close, so a second FinishShowing delivers nothing.
  showing_ = Showing::None;
  if (kind != Showing::None) Close(kind, earnReward);
}

void ScriptedMediation::Close(Showing kind, bool earnReward) {
  if (kind == Showing::Interstitial) {
    Q::Deliver(events().interstitialClosed);
    return;
  }
  // The reward is handed over before the close events, so a Complete show gives opened,
  // impression, rewarded, closed, closedLog.
  if (earnReward)
    Q::Deliver(events().rewarded, MediationPlacement{"DefaultRewardedVideo", "Coins", 1});
  Q::Deliver(events().rewardedClosed);
  Q::Deliver(events().rewardedClosedLog);
}

void ScriptedMediation::LoadBanner(BannerSize size, bool, int position) {
  lines_.push_back("LoadBanner " + std::string(ToString(size)) + " " + std::to_string(position));
  // Banners have no settable default: once the script is empty, each load fills.
  switch (Next(bannerLoads_, ScriptedLoad::Fill)) {
    case ScriptedLoad::Fill:
      Q::Deliver(events().bannerLoaded);
      break;
    case ScriptedLoad::NoFill:
    case ScriptedLoad::Empty:
      Q::Deliver(events().bannerLoadFailed, AdError{606, "No fill"});
      break;
    case ScriptedLoad::Never:
      break;
  }
}

}  // namespace qorvan::platform::sdk
