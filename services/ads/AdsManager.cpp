/*
 * Screens' ad requests are turned into calls on the ad network's manager and the mediation
 * components, with the placement passed along in a static string. Timed requests run in two steps:
 * the first stores the placement and may hide the banners, and the second runs half a second later
 * through an operation registered by name. A one-second routine raises ShowAd when the threshold
 * is reached, and StartTimer lowers it again. Banners that were showing are marked before they are
 * hidden, and events from the ad network's manager later bring the marked ones back.
 */
#include "services/ads/AdsManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/ads/AdmobBanner.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/MediationInitialization.h"
#include "services/ads/MediationInterstitial.h"
#include "services/ads/MediationRewardedVideo.h"
#include "services/analytics/AnalyticsManager.h"

namespace qorvan {

using platform::engine::Engine;
using Pos = AdmobAdsManager::BannerPos;

namespace {

bool IsTop(Pos p) {
  return p == Pos::Top || p == Pos::TopLeft || p == Pos::TopRight;
}

bool IsBottom(Pos p) {
  return p == Pos::Bottom || p == Pos::BottomLeft || p == Pos::BottomRight;
}

}  // namespace

void AdsManager::OnCreate() {
  // Every scene that can come first carries a facade; one is enough for the whole run.
  if (!platform::engine::KeepOne(Instance, *this)) return;
  AdsSettings::Current().ApplyTo(*this);
  // Invoke finds these steps by their string, so each name here must match the one used in the
  // Invoke calls below.
  RegisterOperation("showRewardedVideo", [this] { showRewardedVideo(); });
  RegisterOperation("showVideoAdOnTimer", [this] { showVideoAdOnTimer(); });
  RegisterOperation("showAdmobOnTimer", [this] { showAdmobOnTimer(); });
  RegisterOperation("ShowAllLastActiveBanner", [this] { ShowAllLastActiveBanner(); });
}

void AdsManager::OnStart() {
  // A second copy is not the Instance, so it must neither restart the shared timer nor subscribe a
  // second time.
  if (Instance != this) return;
  StartTimer();
  AdmobAdsManager* m = AdmobAdsManager::Instance.get();
  if (!m) return;
  // The order matters: OnDestroy unsubscribes by index, 0 to 3. A new subscription needs its own
  // index there and a change to the size check.
  subscriptions_ = {
      m->OnAppOpenShow.Subscribe([this] { HideAllBanners(); }),
      m->OnAppOpenHide.Subscribe([this] { Invoke("ShowAllLastActiveBanner", 0.5f); }),
      m->OnInterstitialAdClose.Subscribe([this] {
        // The banners wait half a second after the ad closes, while the reward flag is cleared at
        // once, so it lasts for one interstitial.
        Invoke("ShowAllLastActiveBanner", 0.5f);
        RewardOnInterstitial = false;
      }),
      m->OnRewardedAdClose.Subscribe([this] { Invoke("ShowAllLastActiveBanner", 0.5f); }),
  };
}

void AdsManager::OnDestroy() {
  if (!platform::engine::ReleaseOne(Instance, *this)) return;
  // The list is still empty when OnStart found no ad manager, so the size is checked before
  // indexing. The handlers capture this object and have to be removed before it goes away.
  if (AdmobAdsManager* m = AdmobAdsManager::Instance.get(); m && subscriptions_.size() == 4) {
    m->OnAppOpenShow.Unsubscribe(subscriptions_[0]);
    m->OnAppOpenHide.Unsubscribe(subscriptions_[1]);
    m->OnInterstitialAdClose.Unsubscribe(subscriptions_[2]);
    m->OnRewardedAdClose.Unsubscribe(subscriptions_[3]);
  }
}

const std::string& AdsManager::AdPlacement() const {
  return AdmobAdsManager::AdPlacement;
}

// --- timer

void AdsManager::StartTimer() {
  timer = 0;
  ShowAd = false;
  // Stopping the running count first keeps a single AdTimer at work; two would both add to timer
  // and reach the threshold early.
  if (timerRoutine) StopRoutine(timerRoutine);
  timerRoutine = StartRoutine(AdTimer());
}

// Counts whole seconds by waiting first and comparing afterwards. With the default threshold of
// 30, ShowAd turns true after the thirtieth wait; a threshold of 1 still waits one second.
platform::engine::Routine AdsManager::AdTimer() {
  for (;;) {
    co_await platform::engine::WaitForSeconds(1);
    timer += 1;
    if (timer >= AdsTimerThreshold) break;
  }
  ShowAd = true;
  timer = 0;
  // Zero marks the routine as finished, so the next StartTimer does not try to stop it.
  timerRoutine = 0;
}

// --- full-screen requests

void AdsManager::ShowInterstitial(std::string_view placement) {
  AdmobAdsManager::AdPlacement = std::string(placement);
  platform::engine::Log::Info("ShowInterstitial " + AdmobAdsManager::AdPlacement);
  if (MediationInterstitial::Instance)
    MediationInterstitial::Instance->ShowInterstitial(AdmobAdsManager::AdPlacement);
}

void AdsManager::ShowMediationInterstitial(std::string_view placement) {
  AdmobAdsManager::AdPlacement = std::string(placement);
  if (MediationInterstitial::Instance)
    MediationInterstitial::Instance->ShowInterstitial(AdmobAdsManager::AdPlacement);
}

void AdsManager::ShowRewardedVideo(std::string_view placement) {
  AdmobAdsManager::AdPlacement = std::string(placement);
  // The delayed step takes no argument; it reads the placement back from the static when it runs.
  Invoke("showRewardedVideo", 0.5f);
}

void AdsManager::showRewardedVideo() {
  // Reported before the mediation source is asked, so the event counts requests, not videos that
  // were really shown.
  if (AnalyticsManager::instance)
    AnalyticsManager::instance->VideoEvent(AdmobAdsManager::AdPlacement);
  if (MediationRewardedVideo::Instance)
    MediationRewardedVideo::Instance->ShowRewardedVideoButtonClicked();
}

// First half of both timed requests. Banners are hidden only if the timer has run out and at least
// one source has an interstitial ready; otherwise they stay as they are.
void AdsManager::PrepareTimedInterstitial(std::string_view placement) {
  AdmobAdsManager::AdPlacement = std::string(placement);
  const bool networkHasOne = AdmobAdsManager::Instance.get() &&
                             AdmobAdsManager::Instance.get()->HasInterstitialAvailable();
  const bool mediationHasOne =
      MediationInterstitial::Instance && MediationInterstitial::Instance->IsInterstitialAvailable();
  if ((networkHasOne || mediationHasOne) && ShowAd) {
    // Must come before the hiding, because it picks the banners to restore by their isShowing
    // flag.
    SetBannerState();
    HideAllBanners();
  }
}

void AdsManager::ShowVideoAdOnTimer(std::string_view placement) {
  PrepareTimedInterstitial(placement);
  Invoke("showVideoAdOnTimer", 0.5f);
}

void AdsManager::showVideoAdOnTimer() {
  if (ShowAd && MediationInterstitial::Instance)
    MediationInterstitial::Instance->ShowInterstitial(AdmobAdsManager::AdPlacement);
}

void AdsManager::ShowAdmobAdOnTimer(std::string_view placement) {
  PrepareTimedInterstitial(placement);
  Invoke("showAdmobOnTimer", 0.5f);
}

void AdsManager::showAdmobOnTimer() {
  // Checked again because half a second has passed since the request and the timer may have been
  // restarted meanwhile.
  if (!ShowAd) return;
  AdmobAdsManager* m = AdmobAdsManager::Instance.get();
  if (m && m->HasInterstitialAvailable()) {
    m->ShowInterstitial();
    // Clears ShowAd, so the next timed ad has to wait for another full count.
    StartTimer();
  } else if (MediationInterstitial::Instance) {
    MediationInterstitial::Instance->ShowAd();
  }
}

void AdsManager::ShowAdmobInterstitial(std::string_view placement) {
  AdmobAdsManager::AdPlacement = std::string(placement);
  if (AdmobAdsManager* m = AdmobAdsManager::Instance.get(); m && m->HasInterstitialAvailable())
    m->ShowInterstitial();
}

// --- banners

void AdsManager::SideBanner(bool top, bool show) {
  // The mediation calls take no side, so with this switch on the top and bottom requests act on
  // the same banner.
  if (AdmobAdsManager::MediationBannerOn()) {
    if (auto* mediation = MediationInitialization::Instance.get())
      show ? mediation->ShowBanner() : mediation->HideBanner();
    return;
  }
  AdmobAdsManager* m = AdmobAdsManager::Instance.get();
  if (!m) return;
  for (const auto& slot : m->Banners) {
    // Corner positions count as their side: TopLeft is top, BottomRight is bottom. Center belongs
    // to neither, so these calls pass it over.
    if (top ? !IsTop(slot.BannerPosition) : !IsBottom(slot.BannerPosition)) continue;
    if (AdmobBanner* banner = slot.Banner.get()) show ? banner->ShowBanner() : banner->HideBanner();
    // Only the first slot on the wanted side is handled, which makes the order of the list
    // significant.
    return;
  }
}

void AdsManager::ShowBannerTop() {
  SideBanner(true, true);
}
void AdsManager::HideBannerTop() {
  SideBanner(true, false);
}
void AdsManager::ShowBannerBottom() {
  SideBanner(false, true);
}
void AdsManager::HideBannerBottom() {
  SideBanner(false, false);
}

void AdsManager::ShowBannerAll() {
  AdmobAdsManager* m = AdmobAdsManager::Instance.get();
  if (!m) return;
  if (m->UseAdmobBanner) {
    ShowBannerTop();
    ShowBannerBottom();
  } else if (m->UseMediationBanner && MediationInitialization::Instance) {
    MediationInitialization::Instance->ShowBanner();
  }
}

void AdsManager::HideBannerAll() {
  AdmobAdsManager* m = AdmobAdsManager::Instance.get();
  if (!m) return;
  // The switches are tested separately, so both sources are hidden when both are on.
  if (m->UseAdmobBanner) m->HideBanner();
  if (m->UseMediationBanner && MediationInitialization::Instance)
    MediationInitialization::Instance->HideBanner();
}

void AdsManager::HideAllBanners() {
  HideBannerAll();
  HideBigBannnerAll();
}

void AdsManager::ShowBigBannnerAll() {
  if (AdmobAdsManager* m = AdmobAdsManager::Instance.get(); m && m->UseBigBanner)
    m->ShowBigBanner();
}

void AdsManager::HideBigBannnerAll() {
  if (AdmobAdsManager* m = AdmobAdsManager::Instance.get(); m && m->UseBigBanner)
    m->HideBigBanner();
}

// Hides every big banner whose position code is exactly the given one. Unlike SideBanner, corners
// do not count: position 0 matches Top but not TopLeft, which is 2.
void AdsManager::BigBannersAt(int position) {
  AdmobAdsManager* m = AdmobAdsManager::Instance.get();
  if (!m || !m->UseBigBanner) return;
  for (const auto& slot : m->BigBanners)
    if (static_cast<int>(slot.BannerPosition) == position && slot.Banner) slot.Banner->HideBanner();
}

void AdsManager::HideBigBannneTop() {
  BigBannersAt(static_cast<int>(Pos::Top));
}

void AdsManager::HideBigBannneBottom() {
  BigBannersAt(static_cast<int>(Pos::Bottom));
}

void AdsManager::ShowMediationBanner() {
  if (AdmobAdsManager::MediationBannerOn() && MediationInitialization::Instance)
    MediationInitialization::Instance->ShowBanner();
}

// Only sets marks and never clears them; a mark stays until the banner is brought back, so calling
// this again while the banners are hidden loses nothing.
void AdsManager::SetBannerState() {
  if (AdmobAdsManager* m = AdmobAdsManager::Instance.get()) {
    for (const auto* list : {&m->Banners, &m->BigBanners})
      for (const auto& slot : *list)
        if (AdmobBanner* banner = slot.Banner.get(); banner && banner->isShowing)
          banner->LastTimeActive = true;
  }
  if (AdmobAdsManager::MediationBannerOn() && MediationInitialization::Instance &&
      MediationInitialization::Instance->isShowing)
    MediationInitialization::LastTimeActive = true;
}

void AdsManager::ShowLastActiveBanners() {
  AdmobAdsManager* m = AdmobAdsManager::Instance.get();
  if (!m) return;
  for (const auto* list : {&m->Banners, &m->BigBanners})
    for (const auto& slot : *list)
      if (AdmobBanner* banner = slot.Banner.get(); banner && banner->LastTimeActive) {
        banner->ShowBanner();
        // Each mark is used once, so when several close events lead here, the later ones do not
        // show the banner again.
        banner->LastTimeActive = false;
      }
}

void AdsManager::ShowAllLastActiveBanner() {
  // Network banners are handled first and on their own; the mediation banner keeps its mark in a
  // static, outside the slot lists.
  ShowLastActiveBanners();
  if (AdmobAdsManager::MediationBannerOn() && MediationInitialization::LastTimeActive &&
      MediationInitialization::Instance) {
    MediationInitialization::Instance->ShowBanner();
    MediationInitialization::LastTimeActive = false;
  }
}

}  // namespace qorvan
