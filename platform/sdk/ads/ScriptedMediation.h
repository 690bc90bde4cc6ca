#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/sdk/ads/MediationNetwork.h"
#include "platform/sdk/ads/ScriptedOutcomes.h"

namespace qorvan::platform::sdk {

// A test stand-in for the mediation network: interstitial and banner loads and every show answer
// as scripted (in call order; unscripted calls take the defaults), calls are recorded as lines,
// callbacks are queued on AdCallbackQueue.
//
// Lines: "ValidateIntegration", "SetConsent true", "Init app-key", "SetPauseGame true",
//   "OnApplicationPause false", "LoadInterstitial", "ShowInterstitial", "ShowRewardedVideo",
//   "LoadBanner Adaptive 2", "DisplayBanner", "HideBanner", "DestroyBanner".
class ScriptedMediation final : public MediationNetwork {
 public:
  void SetAgent(bool present) { agent_ = present; }
  void ScriptInterstitialLoad(ScriptedLoad outcome) { interstitialLoads_.push_back(outcome); }
  void SetDefaultInterstitialLoad(ScriptedLoad outcome) { defaultInterstitialLoad_ = outcome; }
  void ScriptBannerLoad(ScriptedLoad outcome) { bannerLoads_.push_back(outcome); }
  void ScriptShow(ScriptedShow outcome) { shows_.push_back(outcome); }
  void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
  void SetRewardedAvailable(bool available) { rewardedAvailable_ = available; }
  void SetImpression(MediationImpression impression) { impression_ = std::move(impression); }

  // Ends an ad left on screen by ScriptedShow::Open.
  void FinishShowing(bool earnReward);
  bool IsShowing() const { return showing_ != Showing::None; }

  const std::vector<std::string>& Lines() const { return lines_; }
  void ClearLines() { lines_.clear(); }

  bool HasAgent() const override { return agent_; }
  void ValidateIntegration() override { lines_.push_back("ValidateIntegration"); }
  std::string Version() const override { return "scripted 1"; }
  void SetConsent(bool consent) override;
  void Init(std::string_view appKey) override;
  void SetPauseGame(bool pause) override;
  void OnApplicationPause(bool paused) override;

  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial() override;

  bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
  void ShowRewardedVideo() override;

  void LoadBanner(BannerSize size, bool adaptive, int position) override;
  void DisplayBanner() override { lines_.push_back("DisplayBanner"); }
  void HideBanner() override { lines_.push_back("HideBanner"); }
  void DestroyBanner() override { lines_.push_back("DestroyBanner"); }

 private:
  enum class Showing { None, Interstitial, Rewarded };
  ScriptedShow NextShow();
  void Close(Showing kind, bool earnReward);
  static ScriptedLoad Next(std::deque<ScriptedLoad>& script, ScriptedLoad fallback);

  bool agent_ = true;
  bool interstitialReady_ = false;
  bool rewardedAvailable_ = false;
  std::deque<ScriptedLoad> interstitialLoads_;
  ScriptedLoad defaultInterstitialLoad_ = ScriptedLoad::Fill;
  std::deque<ScriptedLoad> bannerLoads_;
  std::deque<ScriptedShow> shows_;
  Showing showing_ = Showing::None;
  MediationImpression impression_{"scripted", "unit", 0.002};
  std::vector<std::string> lines_;
};

}  // namespace qorvan::platform::sdk
