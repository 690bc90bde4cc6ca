#pragma once

#include <optional>
#include <string>

#include "platform/sdk/ads/LocalAdSchedule.h"
#include "platform/sdk/ads/LocalAdsSettings.h"
#include "platform/sdk/ads/MediationNetwork.h"

namespace qorvan::platform::sdk {

// The mediation network on this machine: test interstitials loaded on request, rewarded videos
// it keeps loaded on its own once started, and one banner. Shown ads are a full-screen state like
// LocalAdNetwork's.
class LocalMediation final : public MediationNetwork {
 public:
  LocalMediation(const LocalAdSourceSettings& settings, std::uint32_t seed,
                 LocalAdSchedule::Clock clock = {});

  struct Overlay {
    bool rewarded;
    double secondsLeft;
  };
  std::optional<Overlay> Showing() const;
  void CloseShowing();
  bool BannerVisible() const { return bannerLoaded_ && bannerVisible_; }
  int BannerPosition() const { return bannerPosition_; }

  bool HasAgent() const override { return true; }
  void ValidateIntegration() override {}
  std::string Version() const override { return "local-mediation 1.0"; }
  void SetConsent(bool) override {}
  void Init(std::string_view appKey) override;
  void SetPauseGame(bool) override {}
  void OnApplicationPause(bool) override {}

  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial() override;

  bool IsRewardedVideoAvailable() const override { return rewardedReady_; }
  void ShowRewardedVideo() override;

  void LoadBanner(BannerSize size, bool adaptive, int position) override;
  void DisplayBanner() override { bannerVisible_ = bannerLoaded_; }
  void HideBanner() override { bannerVisible_ = false; }
  void DestroyBanner() override;

  void Update() override;

 private:
  void LoadRewarded();
  void Finish();

  LocalAdSourceSettings settings_;
  LocalAdSchedule schedule_;
  bool started_ = false;
  bool interstitialLoading_ = false;
  bool interstitialReady_ = false;
  bool rewardedReady_ = false;
  struct OnScreen {
    bool rewarded;
    double startedAt;
  };
  std::optional<OnScreen> onScreen_;
  bool bannerLoaded_ = false;
  bool bannerVisible_ = false;
  int bannerPosition_ = 2;
  int bannerGeneration_ = 0;  // a destroyed banner's pending load is dropped
};

}  // namespace qorvan::platform::sdk
