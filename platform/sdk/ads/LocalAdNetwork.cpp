/*
 * Simulates full-screen ads and banners in memory. Requests put work on schedule_, and Update()
 * runs what has fallen due, so no load is answered unless Update() keeps being called. A filled
 * load adds an entry to ads_, SetEvents() attaches its listeners, Show() moves it into onScreen_,
 * which holds one ad at a time, and Finish() posts the closing events and erases it. Ads and
 * banners draw ids from the same counter, so an id never names both.
 */
#include "platform/sdk/ads/LocalAdNetwork.h"

#include <algorithm>

namespace qorvan::platform::sdk {

namespace {

constexpr int kNoFill = 3;
constexpr int kInvalidRequest = 1;

bool IsRewardedKind(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(const LocalAdSourceSettings& settings, std::uint32_t seed,
                               LocalAdSchedule::Clock clock)
    : settings_(settings), schedule_(std::move(clock), seed) {}

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  schedule_.After(settings_.latencySeconds, [onComplete] { LocalAdSchedule::Deliver(onComplete); });
}

void LocalAdNetwork::Load(AdFormat format, std::string_view adUnit, const AdRequest&,
                          AdLoadCallback onResult) {
  // The view may dangle by the time the work runs in a later Update(), so the work captures its
  // own copy of the text.
  const std::string unit(adUnit);
  schedule_.After(settings_.latencySeconds, [this, format, unit, onResult] {
    // Tested before Fills(), so a load without a unit uses up no random draw and leaves the seeded
    // sequence for other loads unchanged.
    if (unit.empty()) {
      LocalAdSchedule::Deliver(onResult, AdId{0},
                               std::optional<AdError>(AdError{kInvalidRequest, "Invalid ad unit"}));
      return;
    }
    // The draw lies in [0, 1): a rate of 1 fills each time, 0 fills never, and 0.25 fills when the
    // draw is below 0.25.
    if (!schedule_.Fills(settings_.fillRate)) {
      LocalAdSchedule::Deliver(onResult, AdId{0},
                               std::optional<AdError>(AdError{kNoFill, "No fill"}));
      return;
    }
    // Ids start at 1, which leaves 0 free to mean "no ad" in the failed answers above.
    const AdId id = nextId_++;
    ads_[id] = Ad{format, unit, {}, false};
    LocalAdSchedule::Deliver(onResult, id, std::optional<AdError>());
  });
}

void LocalAdNetwork::SetEvents(AdId ad, FullScreenAdEvents events) {
  // Replaces the whole set of listeners; an unknown id is ignored.
  if (auto it = ads_.find(ad); it != ads_.end()) it->second.events = std::move(events);
}

bool LocalAdNetwork::CanShow(AdId ad) const {
  auto it = ads_.find(ad);
  return it != ads_.end() && !it->second.shown;
}

void LocalAdNetwork::Show(AdId ad, std::function<void(const AdReward&)> onReward) {
  auto it = ads_.find(ad);
  // The listeners live in the entry, so an unknown id has nobody to tell and the call ends
  // silently.
  if (it == ads_.end()) return;
  const FullScreenAdEvents& events = it->second.events;
  // An ad that is itself on screen has shown set too, so it gets "Ad already shown", not the
  // message about another ad.
  if (it->second.shown || onScreen_) {
    LocalAdSchedule::Deliver(
        events.failedToShow,
        AdError{kInvalidRequest, it->second.shown ? "Ad already shown" : "Another ad is showing"});
    return;
  }
  // Nothing resets this flag, so one load gives one showing.
  it->second.shown = true;
  onScreen_ = OnScreen{ad, schedule_.Now(), std::move(onReward)};
  LocalAdSchedule::Deliver(events.opened);
  LocalAdSchedule::Deliver(events.impression);
  LocalAdSchedule::Deliver(events.paid, PaidAdValue{settings_.revenueMicros, "USD"});
}

void LocalAdNetwork::Destroy(AdId ad) {
  if (onScreen_ && onScreen_->ad == ad) return;  // an ad on screen goes when it closes
  ads_.erase(ad);
}

std::string LocalAdNetwork::ResponseInfo(AdId ad) const {
  auto it = ads_.find(ad);
  return it == ads_.end() ? std::string()
                          : "local test ad " + std::string(ToString(it->second.format)) + " " +
                                it->second.adUnit;
}

std::optional<LocalAdNetwork::Overlay> LocalAdNetwork::Showing() const {
  if (!onScreen_) return std::nullopt;
  // at() finds the entry because Destroy() refuses the ad on screen and Finish() clears onScreen_
  // before it erases.
  const Ad& ad = ads_.at(onScreen_->ad);
  // Started at 10 with 5 show seconds, 3 are left at 12. At 15.2 the result is -0.2, which is
  // clamped to 0 until Update() closes the ad.
  const double left = onScreen_->startedAt + settings_.showSeconds - schedule_.Now();
  return Overlay{ad.format, ad.adUnit, std::max(0.0, left)};
}

void LocalAdNetwork::CloseShowing() {
  if (onScreen_) Finish();
}

void LocalAdNetwork::Finish() {
  // Needs onScreen_ to be set, which both callers check.
  const OnScreen shown = std::move(*onScreen_);
  onScreen_.reset();
  auto it = ads_.find(shown.ad);
  if (it == ads_.end()) return;
  // With a reward after 3 seconds, an ad started at 10 earns at 13 but not at 12.9.
  const bool watched = schedule_.Now() - shown.startedAt >= settings_.rewardAfterSeconds;
  if (IsRewardedKind(it->second.format) && watched)
    LocalAdSchedule::Deliver(shown.onReward, AdReward{1, "Reward"});
  // Posted after the reward. Deliver() copies the callback, so the entry can be erased straight
  // afterwards.
  LocalAdSchedule::Deliver(it->second.events.closed);
  ads_.erase(it);
}

AdId LocalAdNetwork::CreateBanner(std::string_view adUnit, BannerSize size, int position,
                                  BannerEvents events) {
  const AdId id = nextId_++;
  banners_[id] = Banner{std::string(adUnit), size, position, std::move(events)};
  return id;
}

void LocalAdNetwork::LoadBanner(AdId banner, const AdRequest&) {
  // Captures the id, not a reference, because DestroyBanner() may erase the entry before the
  // answer is due.
  schedule_.After(settings_.latencySeconds, [this, banner] {
    auto it = banners_.find(banner);
    if (it == banners_.end()) return;  // destroyed while loading
    Banner& b = it->second;
    if (b.adUnit.empty() || !schedule_.Fills(settings_.fillRate)) {
      LocalAdSchedule::Deliver(b.events.loadFailed,
                               b.adUnit.empty() ? AdError{kInvalidRequest, "Invalid ad unit"}
                                                : AdError{kNoFill, "No fill"});
      return;
    }
    // This also overrides a HideBanner() made while the load was pending.
    b.loaded = true;
    b.visible = true;  // a loaded view appears until it is hidden
    LocalAdSchedule::Deliver(b.events.loaded);
    LocalAdSchedule::Deliver(b.events.paid, PaidAdValue{settings_.revenueMicros, "USD"});
  });
}

void LocalAdNetwork::ShowBanner(AdId banner) {
  // On a banner that has not loaded this only sets the flag; VisibleBanners() also requires
  // loaded.
  if (auto it = banners_.find(banner); it != banners_.end()) it->second.visible = true;
}

void LocalAdNetwork::HideBanner(AdId banner) {
  if (auto it = banners_.find(banner); it != banners_.end()) it->second.visible = false;
}

void LocalAdNetwork::SetBannerPosition(AdId banner, int position) {
  if (auto it = banners_.find(banner); it != banners_.end()) it->second.position = position;
}

void LocalAdNetwork::DestroyBanner(AdId banner) {
  banners_.erase(banner);
}

std::vector<LocalAdNetwork::VisibleBanner> LocalAdNetwork::VisibleBanners() const {
  std::vector<VisibleBanner> visible;
  // The map is sorted by id, so banners come out in the order they were created.
  for (const auto& [id, b] : banners_)
    if (b.loaded && b.visible) visible.push_back({b.adUnit, b.size, b.position});
  return visible;
}

void LocalAdNetwork::Update() {
  schedule_.RunDue();
  if (onScreen_ && schedule_.Now() >= onScreen_->startedAt + settings_.showSeconds) Finish();
}

}  // namespace qorvan::platform::sdk
