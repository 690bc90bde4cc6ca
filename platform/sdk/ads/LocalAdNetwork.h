#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ads/AdNetwork.h"
#include "platform/sdk/ads/LocalAdSchedule.h"
#include "platform/sdk/ads/LocalAdsSettings.h"

namespace qorvan::platform::sdk {

// The ad network on this machine: test ads that fill and answer as the settings say. A shown ad
// is a full-screen state the window draws; it closes by itself after the show time or when the
// viewer closes it. Loads for an empty ad unit fail as on a phone.
class LocalAdNetwork final : public AdNetwork {
 public:
  LocalAdNetwork(const LocalAdSourceSettings& settings, std::uint32_t seed,
                 LocalAdSchedule::Clock clock = {});

  // The full-screen ad on screen, for the window to draw.
  struct Overlay {
    AdFormat format;
    std::string adUnit;
    double secondsLeft;
  };
  std::optional<Overlay> Showing() const;
  // The viewer closes the ad on screen.
  void CloseShowing();

  struct VisibleBanner {
    std::string adUnit;
    BannerSize size;
    int position;
  };
  std::vector<VisibleBanner> VisibleBanners() const;

  void SetPauseAppOnBackground(bool) override {}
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

  void Update() override;

 private:
  struct Ad {
    AdFormat format;
    std::string adUnit;
    FullScreenAdEvents events;
    bool shown = false;
  };
  struct Banner {
    std::string adUnit;
    BannerSize size;
    int position;
    BannerEvents events;
    bool loaded = false;
    bool visible = false;
  };
  struct OnScreen {
    AdId ad;
    double startedAt;
    std::function<void(const AdReward&)> onReward;
  };

  void Finish();

  LocalAdSourceSettings settings_;
  LocalAdSchedule schedule_;
  std::map<AdId, Ad> ads_;
  std::map<AdId, Banner> banners_;
  std::optional<OnScreen> onScreen_;
  AdId nextId_ = 1;
};

}  // namespace qorvan::platform::sdk
