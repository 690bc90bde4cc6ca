/*
 * Plays an ad network from a script: a call takes its outcome from a queue or a default, updates
 * the ad or banner it concerns, and posts callbacks. Loads have a queue per ad unit, while all
 * shows share one. Callbacks are posted, not run inside the call, so the caller sees them only
 * once AdCallbackQueue is drained. Ads and banners live in separate maps but draw ids from one
 * counter, so an id never names both.
 */
#include "platform/sdk/ads/ScriptedAdNetwork.h"

#include "platform/sdk/ads/LocalAdSchedule.h"

namespace qorvan::platform::sdk {

namespace {
using Q = LocalAdSchedule;
}

std::vector<std::string> ScriptedAdNetwork::Lines(std::string_view prefix) const {
  std::vector<std::string> matching;
  for (const auto& line : lines_)
    if (line.starts_with(prefix)) matching.push_back(line);
  return matching;
}

std::string ScriptedAdNetwork::WithExtras(const std::string& line, const AdRequest& request) {
  const std::string extras = request.Text();
  return extras.empty() ? line : line + " " + extras;
}

// Full-screen and banner loads of a unit use up the same queue. With NoFill then Fill scripted,
// the first load fails, the second fills, and the third takes the default.
ScriptedLoad ScriptedAdNetwork::NextLoad(const std::string& adUnit) {
  auto it = loads_.find(adUnit);
  if (it == loads_.end() || it->second.empty()) return defaultLoad_;
  const ScriptedLoad outcome = it->second.front();
  it->second.pop_front();
  return outcome;
}

void ScriptedAdNetwork::SetPauseAppOnBackground(bool pause) {
  lines_.push_back(std::string("SetPauseAppOnBackground ") + (pause ? "true" : "false"));
}

void ScriptedAdNetwork::Initialize(std::function<void()> onComplete) {
  lines_.push_back("Initialize");
  if (initializes_) Q::Deliver(onComplete);
}

void ScriptedAdNetwork::Load(AdFormat format, std::string_view adUnit, const AdRequest& request,
                             AdLoadCallback onResult) {
  const std::string unit(adUnit);
  lines_.push_back(WithExtras("Load " + std::string(ToString(format)) + " " + unit, request));
  switch (NextLoad(unit)) {
    case ScriptedLoad::Fill: {
      const AdId id = nextId_++;
      // The ad is stored before its callback is posted, so the id already works with SetEvents and
      // Show when the callback runs.
      ads_[id] = Ad{format, unit, {}, false};
      Q::Deliver(onResult, id, std::optional<AdError>());
      break;
    }
    case ScriptedLoad::NoFill:
      Q::Deliver(onResult, AdId{0}, std::optional<AdError>(AdError{3, "No fill"}));
      break;
    case ScriptedLoad::Empty:
      Q::Deliver(onResult, AdId{0}, std::optional<AdError>());
      break;
    // The outcome is used up but nothing is posted, which lets a test exercise the caller's
    // timeout.
    case ScriptedLoad::Never:
      break;
  }
}

void ScriptedAdNetwork::SetEvents(AdId ad, FullScreenAdEvents events) {
  // Replaces the whole set of callbacks; an unknown id is ignored.
  if (auto it = ads_.find(ad); it != ads_.end()) it->second.events = std::move(events);
}

bool ScriptedAdNetwork::CanShow(AdId ad) const {
  auto it = ads_.find(ad);
  return it != ads_.end() && !it->second.shown;
}

void ScriptedAdNetwork::Show(AdId ad, std::function<void(const AdReward&)> onReward) {
  auto it = ads_.find(ad);
  lines_.push_back("Show " + (it == ads_.end() ? std::string("?") : it->second.adUnit));
  // An unknown ad is logged as "Show ?" and leaves the show script untouched for the next real ad.
  if (it == ads_.end()) return;
  ScriptedShow outcome = defaultShow_;
  if (!shows_.empty()) {
    outcome = shows_.front();
    shows_.pop_front();
  }
  const FullScreenAdEvents& events = it->second.events;
  // Neither this outcome nor a failure marks the ad as shown, so CanShow stays true and the ad can
  // be tried again.
  if (outcome == ScriptedShow::Never) return;
  if (outcome == ScriptedShow::FailToShow) {
    Q::Deliver(events.failedToShow, AdError{1, "Scripted failure to show"});
    return;
  }
  it->second.shown = true;
  // Each post copies its callback, so events must be set before Show, and destroying the ad
  // afterwards does not withdraw what is already queued.
  Q::Deliver(events.opened);
  Q::Deliver(events.impression);
  Q::Deliver(events.paid, paid_);
  const OnScreen shown{ad, std::move(onReward)};
  if (outcome == ScriptedShow::Open)
    onScreen_ = shown;
  else
    Close(shown, outcome == ScriptedShow::Complete);
}

void ScriptedAdNetwork::FinishShowing(bool earnReward) {
  if (!onScreen_) return;
  const OnScreen shown = std::move(*onScreen_);
  // Cleared so that IsShowing turns false at once and a second call does nothing.
  onScreen_.reset();
  Close(shown, earnReward);
}

void ScriptedAdNetwork::Close(const OnScreen& shown, bool earnReward) {
  auto it = ads_.find(shown.ad);
  // An ad destroyed while open gets neither its reward nor its closed callback.
  if (it == ads_.end()) return;
  const AdFormat format = it->second.format;
  // The reward is posted ahead of the close, and only for the two rewarded formats; an
  // interstitial earns nothing even when earnReward is true.
  if (earnReward && (format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial))
    Q::Deliver(shown.onReward, AdReward{1, "Reward"});
  Q::Deliver(it->second.events.closed);
}

void ScriptedAdNetwork::Destroy(AdId ad) {
  auto it = ads_.find(ad);
  if (it == ads_.end()) return;
  lines_.push_back("Destroy " + it->second.adUnit);
  ads_.erase(it);
}

std::string ScriptedAdNetwork::ResponseInfo(AdId ad) const {
  auto it = ads_.find(ad);
  return it == ads_.end() ? std::string() : "scripted " + it->second.adUnit;
}

AdId ScriptedAdNetwork::CreateBanner(std::string_view adUnit, BannerSize size, int position,
                                     BannerEvents events) {
  const AdId id = nextId_++;
  banners_[id] = Banner{std::string(adUnit), std::move(events)};
  lines_.push_back("CreateBanner " + std::string(adUnit) + " " + std::string(ToString(size)) + " " +
                   std::to_string(position));
  return id;
}

void ScriptedAdNetwork::LoadBanner(AdId banner, const AdRequest& request) {
  auto it = banners_.find(banner);
  if (it == banners_.end()) return;
  lines_.push_back(WithExtras("LoadBanner " + it->second.adUnit, request));
  switch (NextLoad(it->second.adUnit)) {
    case ScriptedLoad::Fill:
      // A filled banner appears without a ShowBanner call, even after HideBanner; a failed load
      // leaves its visibility as it was.
      it->second.visible = true;
      Q::Deliver(it->second.events.loaded);
      break;
    case ScriptedLoad::NoFill:
    // Banner events have no callback for an answer with neither ad nor error, so Empty is reported
    // as a failed load.
    case ScriptedLoad::Empty:
      Q::Deliver(it->second.events.loadFailed, AdError{3, "No fill"});
      break;
    case ScriptedLoad::Never:
      break;
  }
}

void ScriptedAdNetwork::ShowBanner(AdId banner) {
  if (auto it = banners_.find(banner); it != banners_.end()) {
    lines_.push_back("ShowBanner " + it->second.adUnit);
    it->second.visible = true;
  }
}

void ScriptedAdNetwork::HideBanner(AdId banner) {
  if (auto it = banners_.find(banner); it != banners_.end()) {
    lines_.push_back("HideBanner " + it->second.adUnit);
    it->second.visible = false;
  }
}

void ScriptedAdNetwork::SetBannerPosition(AdId banner, int position) {
  if (auto it = banners_.find(banner); it != banners_.end())
    lines_.push_back("SetBannerPosition " + it->second.adUnit + " " + std::to_string(position));
}

void ScriptedAdNetwork::DestroyBanner(AdId banner) {
  if (auto it = banners_.find(banner); it != banners_.end()) {
    lines_.push_back("DestroyBanner " + it->second.adUnit);
    banners_.erase(it);
  }
}

// Several banners may share an ad unit; one visible banner is enough.
bool ScriptedAdNetwork::BannerVisible(const std::string& adUnit) const {
  for (const auto& [id, b] : banners_)
    if (b.adUnit == adUnit && b.visible) return true;
  return false;
}

}  // namespace qorvan::platform::sdk
