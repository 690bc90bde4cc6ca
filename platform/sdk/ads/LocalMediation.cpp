/*
 * Keeps at most one interstitial and one rewarded video ready, plus one banner, with Update()
 * driving the delays. Init() starts the rewarded cycle: a load without fill schedules another, a
 * filled one waits for ShowRewardedVideo(), and closing the video loads the next. Both full-screen
 * kinds share onScreen_, so one blocks the other. Listeners are looked up in events() when
 * something happens, not when its work was scheduled.
 */
#include "platform/sdk/ads/LocalMediation.h"

#include <algorithm>

namespace qorvan::platform::sdk {

namespace {
constexpr int kMediationNoFill = 509;
constexpr int kNotReady = 520;
}  // namespace

LocalMediation::LocalMediation(const LocalAdSourceSettings& settings, std::uint32_t seed,
                               LocalAdSchedule::Clock clock)
    : settings_(settings), schedule_(std::move(clock), seed) {}

void LocalMediation::Init(std::string_view) {
  // A second pass would start a second rewarded loading cycle beside the first.
  if (started_) return;
  started_ = true;
  LoadRewarded();
}

void LocalMediation::LoadRewarded() {
  schedule_.After(settings_.latencySeconds, [this] {
    if (schedule_.Fills(settings_.fillRate)) {
      rewardedReady_ = true;
      LocalAdSchedule::Deliver(events().rewardedAvailable, std::string("local rewarded video"));
    } else {
      LocalAdSchedule::Deliver(events().rewardedUnavailable);
      // This queues new work and does not recurse. RunDue() has already taken out its batch, so
      // even with zero latency the retry waits for the next Update().
      LoadRewarded();  // the network keeps trying on its own
    }
  });
}

void LocalMediation::LoadInterstitial() {
  // Ignored without a callback before Init(), while a load is pending, or while a loaded ad is
  // still unused.
  if (!started_ || interstitialLoading_ || interstitialReady_) return;
  interstitialLoading_ = true;
  schedule_.After(settings_.latencySeconds, [this] {
    // Cleared for both outcomes, so a failed load can be requested again.
    interstitialLoading_ = false;
    if (schedule_.Fills(settings_.fillRate)) {
      interstitialReady_ = true;
      LocalAdSchedule::Deliver(events().interstitialReady);
    } else {
      LocalAdSchedule::Deliver(events().interstitialLoadFailed,
                               AdError{kMediationNoFill, "No fill"});
    }
  });
}

void LocalMediation::ShowInterstitial() {
  // When another ad on screen is the cause, the ready flag survives and the interstitial can be
  // shown later.
  if (!interstitialReady_ || onScreen_) {
    LocalAdSchedule::Deliver(events().interstitialShowFailed,
                             AdError{kNotReady, "No interstitial ready"});
    return;
  }
  // Used up on opening, so the next interstitial can be loaded while this one is still on screen.
  interstitialReady_ = false;
  onScreen_ = OnScreen{false, schedule_.Now()};
  LocalAdSchedule::Deliver(events().interstitialOpened);
  LocalAdSchedule::Deliver(events().interstitialShowSucceeded);
  // Revenue is reported in whole units here: 2500 micros become 0.0025.
  LocalAdSchedule::Deliver(events().impression,
                           MediationImpression{"local", "Interstitial",
                                               static_cast<double>(settings_.revenueMicros) / 1e6});
}

void LocalMediation::ShowRewardedVideo() {
  if (!rewardedReady_ || onScreen_) {
    LocalAdSchedule::Deliver(events().rewardedShowFailed, AdError{kNotReady, "No video ready"});
    return;
  }
  rewardedReady_ = false;
  onScreen_ = OnScreen{true, schedule_.Now()};
  LocalAdSchedule::Deliver(events().rewardedOpened);
  LocalAdSchedule::Deliver(events().impression,
                           MediationImpression{"local", "Rewarded Video",
                                               static_cast<double>(settings_.revenueMicros) / 1e6});
}

std::optional<LocalMediation::Overlay> LocalMediation::Showing() const {
  if (!onScreen_) return std::nullopt;
  const double left = onScreen_->startedAt + settings_.showSeconds - schedule_.Now();
  return Overlay{onScreen_->rewarded, std::max(0.0, left)};
}

void LocalMediation::CloseShowing() {
  if (onScreen_) Finish();
}

void LocalMediation::Finish() {
  // Copied before the reset because the start time and kind are still needed below.
  const OnScreen shown = *onScreen_;
  onScreen_.reset();
  if (!shown.rewarded) {
    LocalAdSchedule::Deliver(events().interstitialClosed);
    return;
  }
  // With a reward after 3 seconds, a video opened at 20 and closed at 22 posts only the close
  // events; closed at 23, it posts the reward first.
  if (schedule_.Now() - shown.startedAt >= settings_.rewardAfterSeconds)
    LocalAdSchedule::Deliver(events().rewarded,
                             MediationPlacement{"DefaultRewardedVideo", "Reward", 1});
  LocalAdSchedule::Deliver(events().rewardedClosed);
  LocalAdSchedule::Deliver(events().rewardedClosedLog);
  LoadRewarded();
}

void LocalMediation::LoadBanner(BannerSize, bool, int position) {
  bannerPosition_ = position;
  // Two calls in quick succession get generations 1 and 2. When the first work falls due, 1 no
  // longer matches and it drops out, so only the second load answers.
  const int generation = ++bannerGeneration_;
  schedule_.After(settings_.latencySeconds, [this, generation] {
    if (generation != bannerGeneration_) return;
    if (!schedule_.Fills(settings_.fillRate)) {
      LocalAdSchedule::Deliver(events().bannerLoadFailed, AdError{kMediationNoFill, "No fill"});
      return;
    }
    bannerLoaded_ = true;
    // A loaded banner stays hidden until DisplayBanner(), unlike in LocalAdNetwork; a reload also
    // hides one already displayed.
    bannerVisible_ = false;
    LocalAdSchedule::Deliver(events().bannerLoaded);
  });
}

void LocalMediation::DestroyBanner() {
  ++bannerGeneration_;
  bannerLoaded_ = false;
  bannerVisible_ = false;
}

void LocalMediation::Update() {
  schedule_.RunDue();
  if (onScreen_ && schedule_.Now() >= onScreen_->startedAt + settings_.showSeconds) Finish();
}

}  // namespace qorvan::platform::sdk
