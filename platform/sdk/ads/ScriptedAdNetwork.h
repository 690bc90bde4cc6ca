#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ads/AdNetwork.h"
#include "platform/sdk/ads/ScriptedOutcomes.h"

namespace qorvan::platform::sdk {

// A test stand-in for the ad network: each load and show answers as the test scripted it (per ad
// unit for loads, in call order for shows; unscripted calls take the defaults), every call is
// recorded as one line, and callbacks are queued on AdCallbackQueue as a real network's would be.
//
// Lines: "Initialize", "Load Interstitial inter-high npa=1", "Show inter-high",
//   "Destroy inter-high", "CreateBanner banner-low Adaptive 1", "LoadBanner banner-low npa=1",
//   "ShowBanner banner-low", "HideBanner banner-low", "SetBannerPosition banner-low 0",
//   "DestroyBanner banner-low".
class ScriptedAdNetwork final : public AdNetwork {
 public:
  void ScriptLoad(const std::string& adUnit, ScriptedLoad outcome) {
    loads_[adUnit].push_back(outcome);
  }
  void SetDefaultLoad(ScriptedLoad outcome) { defaultLoad_ = outcome; }
  void ScriptShow(ScriptedShow outcome) { shows_.push_back(outcome); }
  void SetDefaultShow(ScriptedShow outcome) { defaultShow_ = outcome; }
  void SetInitializes(bool answers) { initializes_ = answers; }
  void SetPaidValue(PaidAdValue value) { paid_ = std::move(value); }

  // Ends an ad left on screen by ScriptedShow::Open.
  void FinishShowing(bool earnReward);
  bool IsShowing() const { return onScreen_.has_value(); }

  const std::vector<std::string>& Lines() const { return lines_; }
  // Lines starting with prefix.
  std::vector<std::string> Lines(std::string_view prefix) const;
  void ClearLines() { lines_.clear(); }

  void SetPauseAppOnBackground(bool pause) override;
  void Initialize(std::function<void()> onComplete) override;
  void Load(AdFormat format, std::string_view adUnit, const AdRequest& request,
            AdLoadCallback onResult) override;
  void SetEvents(AdId ad, FullScreenAdEvents events) override;
  bool CanShow(AdId ad) const override;
  void Show(AdId ad, std::function<void(const AdReward&)> onReward) override;
  void Destroy(AdId ad) override;
  std::string ResponseInfo(AdId ad) const override;

  AdId CreateBanner(std::string_view adUnit, BannerSize size, int position,
                    BannerEvents events) override;
  void LoadBanner(AdId banner, const AdRequest& request) override;
  void ShowBanner(AdId banner) override;
  void HideBanner(AdId banner) override;
  void SetBannerPosition(AdId banner, int position) override;
  void DestroyBanner(AdId banner) override;

  // Whether a banner view of this ad unit exists and is on screen.
  bool BannerVisible(const std::string& adUnit) const;

 private:
  struct Ad {
    AdFormat format;
    std::string adUnit;
    FullScreenAdEvents events;
    bool shown = false;
  };
  struct Banner {
    std::string adUnit;
    BannerEvents events;
    bool visible = false;
  };
  struct OnScreen {
    AdId ad;
    std::function<void(const AdReward&)> onReward;
  };

  ScriptedLoad NextLoad(const std::string& adUnit);
  void Close(const OnScreen& shown, bool earnReward);
  static std::string WithExtras(const std::string& line, const AdRequest& request);

  std::map<std::string, std::deque<ScriptedLoad>> loads_;
  std::deque<ScriptedShow> shows_;
  ScriptedLoad defaultLoad_ = ScriptedLoad::Fill;
  ScriptedShow defaultShow_ = ScriptedShow::Complete;
  bool initializes_ = true;
  PaidAdValue paid_{1500000, "USD"};
  std::map<AdId, Ad> ads_;
  std::map<AdId, Banner> banners_;
  std::optional<OnScreen> onScreen_;
  AdId nextId_ = 1;
  std::vector<std::string> lines_;
};

}  // namespace qorvan::platform::sdk
