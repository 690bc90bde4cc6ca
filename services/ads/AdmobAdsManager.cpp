/*
 * Loads, shows and reports AdMob interstitials, rewarded videos, rewarded interstitials and
 * app-open ads, and drives two lists of banners. Start-up runs from OnCreate through OnStart and
 * StartServices to IntializeAdmob, whose completion callback starts or schedules the first loads.
 * Interstitials and both rewarded formats have three tiers, and a failed load asks for the next
 * tier down. LoadTier, Keep and Drop look after the ad id in a tier's slot, while Present and
 * Watch track the ad on screen in showing_, so that it is neither destroyed nor replaced before it
 * closes. The static blockAppOpen holds the app-open ad back around the other full-screen ads.
 */
#include "services/ads/AdmobAdsManager.h"

#include <chrono>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/sdk/ads/AdServices.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "services/ads/AdText.h"
#include "services/ads/AdmobBanner.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/MediationInitialization.h"
#include "services/ads/MediationInterstitial.h"
#include "services/ads/MediationRewardedVideo.h"
#include "services/ads/RewardedAdHook.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseInitialize.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;
using platform::engine::Ref;
using platform::sdk::AdAction;
using platform::sdk::AdError;
using platform::sdk::AdFormat;
using platform::sdk::AdId;
using platform::sdk::AdServices;
using platform::sdk::AdType;
using platform::sdk::FullScreenAdEvents;
using platform::sdk::PaidAdValue;

namespace {

// Network callbacks can arrive after the manager is gone, so handlers that need it capture a Ref
// and ask here first. Null means there is no manager left to work on, and the handler skips that
// part.
AdmobAdsManager* Live(const Ref<AdmobAdsManager>& self) {
  return self.get();
}

// A load can fail without any error object; that case gives empty text instead of reading an empty
// optional.
std::string ErrorText(const std::optional<AdError>& error) {
  return error ? error->Text() : std::string();
}

void ReportRevenue(const PaidAdValue& value, std::string_view format) {
  if (AnalyticsManager::instance) AnalyticsManager::instance->Revenue_ReportAdmob(value, format);
}

}  // namespace

// --- lifetime

void AdmobAdsManager::OnCreate() {
  // A duplicate manager leaves here before it subscribes or registers anything. OnStart, OnPause
  // and OnDestroy each test for the kept instance again, so a duplicate stays passive throughout.
  if (!platform::engine::KeepOne(Instance, *this)) return;
  // The settings are applied before the switches below are read, because those decide which unit
  // ids are kept.
  AdsSettings::Current().ApplyTo(*this);
  // This hook captures the bare this pointer, which is why OnDestroy has to set it back to null.
  FirebaseInitialize::FamilyAdsAsked = [this] { return FamilyAds; };
  appOpenSwitch_ =
      FirebaseInitialize::AppOpenSwitchRead.Subscribe([this](bool on) { UseAppOpen = on; });
  // With the three-unit switch off, RequestRewardedVideoHigh goes straight to the low tier, so the
  // chain does not use the two upper ids. The next line does the same for rewarded interstitials.
  if (!UseRewarded3Ids) RewardedAdIDHigh = RewardedAdIDMedium = "";
  if (!UseRewardedInterstitial3Ids) Rewarded_Interstitial_High = Rewarded_Interstitial_Medium = "";
  RegisterOperations();
}

// Invoke finds an operation by its name, so each string here must match the one given to Invoke
// elsewhere in the class. A method that is to be called with a delay needs an entry here first,
// and OnCreate registers them before OnStart makes the first such call.
void AdmobAdsManager::RegisterOperations() {
  RegisterOperation("StartServices", [this] { StartServices(); });
  RegisterOperation("unblockAppOpen", [] { unblockAppOpen(); });
  RegisterOperation("LoadBigBanner", [this] { LoadBigBanner(); });
  RegisterOperation("RequestInterstitialHigh", [this] { RequestInterstitialHigh(); });
  RegisterOperation("RequestRewardedInterstitialHigh",
                    [this] { RequestRewardedInterstitialHigh(); });
  RegisterOperation("RequestRewardedVideoHigh", [this] { RequestRewardedVideoHigh(); });
}

void AdmobAdsManager::OnStart() {
  if (Instance.get() != this) return;
  deviceCheck = UseDeviceCheck;
  AdServices::EnsureFrameHook();
  // Later in this same frame, once every service object of the scene has started.
  Invoke("StartServices", 0);
}

// A refusal by the analytics service is only logged; the ads start regardless. The impression
// subscription comes before IntializeAdmob because that call's completion starts the mediation,
// whose impressions are then already being listened for.
void AdmobAdsManager::StartServices() {
  auto& design = platform::sdk::AnalyticsServices::Design();
  if (!design.Initialize()) Log::Warning("Second analytics service refused to start");
  design.SubscribeToMediationImpressions();
  IntializeAdmob();
}

// Coming back to the foreground is the moment for an app-open ad. Closing another full-screen ad
// can look like such a return too, which is why the close handlers lift blockAppOpen with a delay
// rather than at once.
void AdmobAdsManager::OnPause(bool paused) {
  if (Instance.get() == this && !paused && !blockAppOpen) ShowAppOpenAdIfAvailable();
}

void AdmobAdsManager::OnDestroy() {
  // Teardown is for the kept instance alone. A duplicate that went on would remove the hook and
  // the subscription that the kept one still uses.
  if (!platform::engine::ReleaseOne(Instance, *this)) return;
  FirebaseInitialize::AppOpenSwitchRead.Unsubscribe(appOpenSwitch_);
  FirebaseInitialize::FamilyAdsAsked = nullptr;
  auto& network = AdServices::Network();
  for (AdId ad : {interstitialHigh, interstitialMedium, interstitialLow, rewardedAdHigh,
                  rewardedAdMedium, rewardedAd, rewardedInterstitialAdHigh,
                  rewardedInterstitialAdMedium, rewardedInterstitialAddefault, appopenad})
    if (ad) network.Destroy(ad);
}

// --- device tests

bool AdmobAdsManager::IsDeviceValid() {
  // With the check off every device passes. With it on, memory must be above 1024 MB: a device
  // reporting 1024 fails and one reporting 1025 passes. ShowInterstitialVideoAd uses this to
  // decide whether the mediation's interstitial may be shown.
  return !deviceCheck || Engine::Current().device().systemMemoryMegabytes > 1024;
}

// --- start-up

void AdmobAdsManager::IntializeAdmob() {
  // Nothing is loaded until the network reports that it is ready. The app-open ad and the banners
  // are then requested at once, while the big banners, interstitials and rewarded ads follow after
  // delays, so the requests do not all start together. The mediation is initialized last, from the
  // same callback.
  if (!IsValidSDK()) return;
  auto& network = AdServices::Network();
  network.SetPauseAppOnBackground(true);
  Ref<AdmobAdsManager> self(this);
  network.Initialize([self] {
    AdmobAdsManager* m = Live(self);
    if (!m) return;
    m->LoadOpenApp();
    m->IsAdmobInitialized = true;
    if (m->UseAdmobBanner) m->LoadBanner();
    if (m->UseBigBanner) m->Invoke("LoadBigBanner", 3);
    m->Invoke("RequestInterstitialHigh", 5);
    m->Invoke("RequestRewardedInterstitialHigh", 5);
    m->Invoke("RequestRewardedVideoHigh", 5);
    if (MediationInitialization::Instance) MediationInitialization::Instance->InitializeMedaition();
  });
}

// --- shared steps

double AdmobAdsManager::Now() const {
  // WallClock, when set, replaces the system clock, and it must count in seconds as the fallback
  // does, since expiretime is compared with this value. The fallback is calendar time, so changing
  // the device's clock also shifts when an app-open ad expires.
  if (WallClock) return WallClock();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

platform::sdk::AdRequest AdmobAdsManager::BuildRequest() const {
  platform::sdk::AdRequest request;
  // "npa" set to "1" is AdMob's request extra for non-personalized ads.
  if (FamilyAds) request.AddExtra("npa", "1");
  return request;
}

// AdPlacement is read when the event is sent, not when the ad was requested. If the placement
// changes while a load is under way, its Request and Loaded events carry different placements.
void AdmobAdsManager::SendAdEvent(AdAction action, AdType type) const {
  platform::sdk::AnalyticsServices::Design().AdEvent(action, type, "admob",
                                                     adtext::EventPlacement(AdPlacement));
}

void AdmobAdsManager::CustomEvent(std::string_view name) const {
  if (AnalyticsManager::instance) AnalyticsManager::instance->CustomOtherEvent(name);
}

void AdmobAdsManager::DesignEvent(std::string_view name) const {
  platform::sdk::AnalyticsServices::Design().DesignEvent(name);
}

// Puts a freshly loaded ad into its tier. If the slot holds 7 and 9 arrives, 7 is released and the
// slot becomes 9; if 7 is on screen, Release only marks it and it is destroyed when it closes. The
// same id arriving again is left alone.
void AdmobAdsManager::Keep(AdSlot slot, AdId ad) {
  // An older load of the same tier may answer after a newer one; keep one ad per tier.
  if (this->*slot && this->*slot != ad) Release(this->*slot);
  this->*slot = ad;
}

// Empties a tier ahead of a new load. When its ad is on screen the slot keeps the id on purpose:
// LoadTier recognizes it through OnScreen and postpones the load instead of replacing the ad.
void AdmobAdsManager::Drop(AdSlot slot) {
  // The ad on screen stays where it is; it goes when it closes.
  if (OnScreen(slot)) return;
  if (this->*slot) AdServices::Network().Destroy(this->*slot);
  this->*slot = 0;
}

// Destroys an ad now, or marks it for ShowingEnded to destroy when it is the one being watched. By
// then Keep has put another id in the slot, so retireShowing_ is what remembers that the old ad
// still has to go.
void AdmobAdsManager::Release(AdId ad) {
  if (ad == showing_) {
    retireShowing_ = true;
    return;
  }
  AdServices::Network().Destroy(ad);
}

bool AdmobAdsManager::OnScreen(AdSlot slot) const {
  // The first test matters because 0 stands for "no ad" in both places: without it an empty slot
  // would count as on screen while nothing is showing, and its load would be postponed.
  return showing_ && this->*slot == showing_;
}

void AdmobAdsManager::Present(AdId ad,
                              std::function<void(const platform::sdk::AdReward&)> onReward) {
  // showing_ is set before Show, so that a failure reported from inside that call already finds
  // the ad marked and ShowingEnded can clear it.
  showing_ = ad;
  AdServices::Network().Show(ad, std::move(onReward));
}

// Wraps the tier's own close and failure handlers in a fixed order: first the ad stops counting as
// on screen, then the tier reacts, then a postponed load runs. The tier's handler may drop or
// reload its slot, and both would be held back if showing_ still named the ad. The manager is
// looked up again after the handler, because listeners called from it may have destroyed the
// manager.
void AdmobAdsManager::Watch(AdId ad, FullScreenAdEvents events) {
  Ref<AdmobAdsManager> self(this);
  // Whatever the tier does when its ad goes, the manager first learns that it is off screen.
  events.closed = [self, ad, closed = std::move(events.closed)] {
    if (auto* m = Live(self)) m->ShowingEnded(ad);
    if (closed) closed();
    if (auto* m = Live(self)) m->RunDeferredLoad();
  };
  events.failedToShow = [self, ad, failed = std::move(events.failedToShow)](const AdError& error) {
    if (auto* m = Live(self)) m->ShowingEnded(ad);
    if (failed) failed(error);
    if (auto* m = Live(self)) m->RunDeferredLoad();
  };
  AdServices::Network().SetEvents(ad, std::move(events));
}

// Ignores an ad other than the one on screen, so a late report cannot clear the mark of a newer
// show. The ad is destroyed here only if Release retired it meanwhile; otherwise it stays in its
// slot for the tier to drop or replace.
void AdmobAdsManager::ShowingEnded(AdId ad) {
  if (ad != showing_) return;
  showing_ = 0;
  if (!retireShowing_) return;
  retireShowing_ = false;
  AdServices::Network().Destroy(ad);
}

void AdmobAdsManager::RunDeferredLoad() {
  // The load is moved out before it runs because LoadTier clears or refills deferredLoad_. Run in
  // place, the closure could be destroyed while its own captures are still in use. A moved-from
  // std::function has no guaranteed state, hence the explicit null.
  std::function<void()> load = std::move(deferredLoad_);
  deferredLoad_ = nullptr;
  if (load) load();
}

bool AdmobAdsManager::CanShow(AdId ad) const {
  return ad && AdServices::Network().CanShow(ad);
}

// The common path for tiered and app-open loads. The network gets one request, and its answer goes
// either to loaded with an ad id or to failed with an error that may be absent. Callers put the
// fallback to the next tier in failed, so a chain advances one answer at a time. A load for a tier
// whose ad is being watched is stored and run by RunDeferredLoad after the close.
void AdmobAdsManager::LoadTier(
    AdFormat format, const std::string& unit, AdSlot slot,
    std::function<void(AdmobAdsManager&, AdId)> loaded,
    std::function<void(AdmobAdsManager&, const std::optional<AdError>&)> failed) {
  if (OnScreen(slot)) {
    // A new load would replace the ad the player is watching; the tier loads again once it closes.
    Log::Info("Ad unit " + unit + " is on screen; it loads again when it closes");
    deferredSlot_ = slot;
    // Capturing this is enough here, since the manager itself holds the closure. A repeated
    // request while the same ad is on screen overwrites the stored one, so several requests end in
    // a single load.
    deferredLoad_ = [this, format, unit, slot, loaded, failed] {
      LoadTier(format, unit, slot, loaded, failed);
    };
    return;
  }
  // The tier loads now (its close handler reloaded it): the deferred load is not needed.
  if (deferredSlot_ == slot) deferredLoad_ = nullptr;
  // App-open loads send no Request or Loaded event. The type chosen below would label them as
  // rewarded video, but it is not used for them.
  const bool counted = format != AdFormat::AppOpen;
  const AdType type =
      format == AdFormat::Interstitial ? AdType::Interstitial : AdType::RewardedVideo;
  if (counted) SendAdEvent(AdAction::Request, type);
  const auto request = format == AdFormat::AppOpen ? platform::sdk::AdRequest{} : BuildRequest();
  Ref<AdmobAdsManager> self(this);
  AdServices::Network().Load(
      format, unit, request,
      [self, counted, type, loaded, failed](AdId ad, const std::optional<AdError>& error) {
        AdmobAdsManager* m = Live(self);
        if (!m) {
          // With no manager to take the ad, nobody else would ever destroy it.
          if (ad) AdServices::Network().Destroy(ad);
          return;
        }
        if (ad) {
          if (counted) m->SendAdEvent(AdAction::Loaded, type);
          loaded(*m, ad);
        } else {
          failed(*m, error);
        }
      });
}

// --- interstitials

namespace {
void LogInterstitialFailure(const std::optional<AdError>& error) {
  Log::Info(error ? "Interstitial ad failed to load an ad with error : " + ErrorText(error)
                  : "Unexpected error: Interstitial load event fired with null ad and null error.");
}
}  // namespace

// Starts the interstitial chain: high, then medium, then low, each on the failure of the one
// before. With the three-unit switch off it begins at low. The old ad is dropped before the
// request, so the tier has nothing to show until the answer arrives, unless that ad is still on
// screen.
void AdmobAdsManager::RequestInterstitialHigh() {
  if (!UseInterstitial3Ids) return RequestInterstitialLow();
  if (!IsValidSDK()) return;
  Drop(&AdmobAdsManager::interstitialHigh);
  Log::Info("Destroying interstitial ad.");
  LoadTier(
      AdFormat::Interstitial, InterstitialHighId, &AdmobAdsManager::interstitialHigh,
      [](AdmobAdsManager& m, AdId ad) {
        m.Keep(&AdmobAdsManager::interstitialHigh, ad);
        m.Watch(ad, m.InterstitialEvents());
        Log::Info("Interstitial ad loaded with response : " +
                  AdServices::Network().ResponseInfo(ad));
      },
      [](AdmobAdsManager& m, const std::optional<AdError>& error) {
        LogInterstitialFailure(error);
        m.RequestInterstitialMedium();
      });
}

void AdmobAdsManager::RequestInterstitialMedium() {
  if (!IsValidSDK()) return;
  Drop(&AdmobAdsManager::interstitialMedium);
  Log::Info("Destroying interstitialMedium  ad.");
  LoadTier(
      AdFormat::Interstitial, InterstitialMediumId, &AdmobAdsManager::interstitialMedium,
      [](AdmobAdsManager& m, AdId ad) {
        m.Keep(&AdmobAdsManager::interstitialMedium, ad);
        m.Watch(ad, m.InterstitialEvents());
      },
      [](AdmobAdsManager& m, const std::optional<AdError>& error) {
        LogInterstitialFailure(error);
        m.RequestInterstitialLow();
      });
}

// End of the chain: a failure here is logged and not retried. The next attempt comes from a later
// request, such as a show call that finds no ad or the close of another interstitial.
void AdmobAdsManager::RequestInterstitialLow() {
  if (!IsValidSDK()) return;
  Drop(&AdmobAdsManager::interstitialLow);
  LoadTier(
      AdFormat::Interstitial, InterstitialLowId, &AdmobAdsManager::interstitialLow,
      [](AdmobAdsManager& m, AdId ad) {
        m.Keep(&AdmobAdsManager::interstitialLow, ad);
        m.Watch(ad, m.InterstitialEvents());
        Log::Info("Interstitial ad loaded with response : " +
                  AdServices::Network().ResponseInfo(ad));
      },
      [](AdmobAdsManager&, const std::optional<AdError>& error) { LogInterstitialFailure(error); });
}

bool AdmobAdsManager::HasInterstitialAvailable() const {
  return CanShow(interstitialHigh) || CanShow(interstitialMedium) || CanShow(interstitialLow);
}

void AdmobAdsManager::ShowInterstitial() {
  // Sent before the SDK and availability checks, so it counts calls to this method rather than ads
  // shown. ShowInterstitialVideoAd sends the same event only after presenting an AdMob ad.
  if (AnalyticsManager::instance) AnalyticsManager::instance->InterstitialEvent(AdPlacement);
  if (!IsValidSDK()) return;
  // Only the low tier is considered here, and when it is not ready just that tier is requested
  // again. The choice across tiers is in ShowInterstitialVideoAd.
  if (CanShow(interstitialLow)) {
    Present(interstitialLow, {});
    CustomEvent("Admob_Inter_Shown");
    DesignEvent("Interstitial");
  } else {
    CustomEvent("Admob_Inter_Failed");
    RequestInterstitialLow();
  }
}

// Takes the first ad ready in the order high, mediation, medium, low. The mediation therefore
// outranks the two lower AdMob tiers, provided the device passes the memory check. If it is chosen
// the method returns without an InterstitialEvent of its own; if nothing is ready the whole chain
// is requested from the top.
void AdmobAdsManager::ShowInterstitialVideoAd() {
  if (!IsValidSDK()) return;
  AdId shown = 0;
  if (CanShow(interstitialHigh)) {
    shown = interstitialHigh;
  } else if (MediationInterstitial::Instance &&
             MediationInterstitial::Instance->IsInterstitialAvailable() && IsDeviceValid()) {
    MediationInterstitial::Instance->ShowAd();
    return;
  } else if (CanShow(interstitialMedium)) {
    shown = interstitialMedium;
  } else if (CanShow(interstitialLow)) {
    shown = interstitialLow;
  }
  if (!shown) return RequestInterstitialHigh();
  Present(shown, {});
  if (AnalyticsManager::instance) AnalyticsManager::instance->InterstitialEvent(AdPlacement);
}

FullScreenAdEvents AdmobAdsManager::InterstitialEvents() {
  Ref<AdmobAdsManager> self(this);
  FullScreenAdEvents events;
  events.opened = [self] {
    Log::Info("HandleAdOpened event received");
    if (auto* m = Live(self)) {
      m->OnInterstitialAdShow.Invoke();
      // The interstitial show methods do not set this themselves, unlike the rewarded ones, so it
      // has to happen when the ad opens.
      blockAppOpen = true;
      m->SendAdEvent(AdAction::Show, AdType::Interstitial);
    }
  };
  events.closed = [self] {
    Log::Info("HandleAdClosed event received");
    if (auto* m = Live(self)) {
      m->OnInterstitialAdClose.Invoke();
      m->Invoke("unblockAppOpen", 1);
      // By now Watch has cleared showing_, so the high tier can be dropped and loaded at once. The
      // chain restarts from the top whichever tier was shown.
      m->RequestInterstitialHigh();
    }
  };
  events.failedToShow = [self](const AdError& error) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + error.Text());
    if (auto* m = Live(self)) m->SendAdEvent(AdAction::FailedShow, AdType::Interstitial);
  };
  events.clicked = [self] {
    if (auto* m = Live(self)) m->SendAdEvent(AdAction::Clicked, AdType::Interstitial);
  };
  events.paid = [](const PaidAdValue& value) { ReportRevenue(value, "Interstitial"); };
  return events;
}

// --- rewarded videos

namespace {
void LogRewardedFailure(const std::optional<AdError>& error, bool lowTier) {
  if (lowTier) {
    Log::Info(error
                  ? "Rewarded interstitial ad failed to load an ad with error : " + ErrorText(error)
                  : "Unexpected error: Rewarded interstitial load event fired with null ad and "
                    "null error.");
    return;
  }
  Log::Info(error ? "Rewarded ad failed to load an ad with error : " + ErrorText(error)
                  : "Unexpected error: Rewarded load event fired with null ad and null error.");
}
}  // namespace

// Starts the rewarded chain. Unlike the medium and low requests, this one does not drop its slot
// first: an ad already loaded stays available until Keep replaces it with the new one.
void AdmobAdsManager::RequestRewardedVideoHigh() {
  if (!UseRewardedVideo) return;
  if (!UseRewarded3Ids) return RequestRewardedVideoLow();
  if (!IsValidSDK()) return;
  LoadTier(
      AdFormat::Rewarded, RewardedAdIDHigh, &AdmobAdsManager::rewardedAdHigh,
      [](AdmobAdsManager& m, AdId ad) {
        m.Keep(&AdmobAdsManager::rewardedAdHigh, ad);
        m.Watch(ad, m.RewardedEvents(false));
      },
      [](AdmobAdsManager& m, const std::optional<AdError>& error) {
        LogRewardedFailure(error, false);
        m.RequestRewardedVideoMedium();
      });
}

void AdmobAdsManager::RequestRewardedVideoMedium() {
  if (!IsValidSDK()) return;
  Drop(&AdmobAdsManager::rewardedAdMedium);
  LoadTier(
      AdFormat::Rewarded, RewardedAdIDMedium, &AdmobAdsManager::rewardedAdMedium,
      [](AdmobAdsManager& m, AdId ad) {
        m.Keep(&AdmobAdsManager::rewardedAdMedium, ad);
        m.Watch(ad, m.RewardedEvents(true));
      },
      [](AdmobAdsManager& m, const std::optional<AdError>& error) {
        LogRewardedFailure(error, false);
        m.RequestRewardedVideoLow();
      });
}

void AdmobAdsManager::RequestRewardedVideoLow() {
  if (!IsValidSDK()) return;
  Drop(&AdmobAdsManager::rewardedAd);
  LoadTier(
      AdFormat::Rewarded, RewardedAdIDLow, &AdmobAdsManager::rewardedAd,
      [](AdmobAdsManager& m, AdId ad) {
        m.Keep(&AdmobAdsManager::rewardedAd, ad);
        m.Watch(ad, m.RewardedEvents(false));
      },
      [](AdmobAdsManager&, const std::optional<AdError>& error) {
        LogRewardedFailure(error, true);
      });
}

bool AdmobAdsManager::IsRewardedVideoAvaialable() const {
  return CanShow(rewardedAdHigh) || CanShow(rewardedAdMedium) || CanShow(rewardedAd);
}

// The medium flag affects logging alone. The reward does not come through these events; it arrives
// in the callback that ShowRewarded hands to Present, so closing the ad by itself grants nothing.
FullScreenAdEvents AdmobAdsManager::RewardedEvents(bool mediumTier) {
  Ref<AdmobAdsManager> self(this);
  FullScreenAdEvents events;
  events.opened = [self] {
    Log::Info("HandleRewardedAdOpening event received");
    blockAppOpen = true;
    if (auto* m = Live(self)) {
      m->OnRewardedAdShow.Invoke();
      m->SendAdEvent(AdAction::Show, AdType::RewardedVideo);
    }
  };
  events.closed = [self] {
    Log::Info("HandleRewardedAdClosed event received");
    if (auto* m = Live(self)) {
      m->Invoke("unblockAppOpen", 1);
      // If a request made during the show was postponed for the high tier, this load cancels it
      // inside LoadTier, so the tier is not requested twice on one close.
      m->RequestRewardedVideoHigh();
      m->OnRewardedAdClose.Invoke();
    }
  };
  events.failedToShow = [self, mediumTier](const AdError& error) {
    auto* m = Live(self);
    if (!mediumTier)
      Log::Info("HandleRewardedAdFailedToShow event received with message: " + error.Text());
    if (m) m->SendAdEvent(AdAction::FailedShow, AdType::RewardedVideo);
    if (mediumTier) Log::Info("Rewarded Video Medium Failed to Show ");
    // The show request blocked the app-open ad; with nothing on screen it must come back.
    if (m) m->Invoke("unblockAppOpen", 1);
  };
  events.clicked = [self] {
    if (auto* m = Live(self)) m->SendAdEvent(AdAction::Clicked, AdType::RewardedVideo);
  };
  events.paid = [](const PaidAdValue& value) {
    Log::Info("Received paid event.");
    ReportRevenue(value, "Rewarded");
  };
  return events;
}

void AdmobAdsManager::ShowRewarded(AdId ad, Reward reward) {
  Ref<AdmobAdsManager> self(this);
  Present(ad, [self, ad, reward](const platform::sdk::AdReward& earned) {
    // insert reports true the first time an id is added and false after that, so a repeated
    // callback stops here. The id stays in the set after the grant, which means a later load must
    // come with a fresh id to pay again.
    auto* m = Live(self);
    // One show earns one reward, whatever the network repeats.
    if (!m || !m->rewardGranted_.insert(ad).second) return;
    m->GrantReward(reward, earned);
  });
}

// The Reward value decides what is reported besides the grant. R0 calls the hook alone, with no
// completion event; R1 adds the design event and completion; R2 adds the custom event on top of
// those; Video completes without either analytics event. ShowRewardedVideo sends the events that
// R0 and R1 leave out at the time of the show, so each of its paths reports both.
void AdmobAdsManager::GrantReward(Reward reward, const platform::sdk::AdReward& earned) {
  if (reward != Reward::R0)
    Log::Info("Rewarded ad granted a reward: " + adtext::Decimal(earned.amount) + " " +
              earned.type);
  if (reward == Reward::R2) CustomEvent("Admob_VideoAd_Shown");
  if (reward == Reward::R1 || reward == Reward::R2) DesignEvent("RewardedVideo");
  RewardedAdHook::Grant();
  if (reward != Reward::R0) OnRewardedVideoCompleted.Invoke();
}

void AdmobAdsManager::NothingToShow() {
  Log::Info("No Video Available!");
  NoVideoAvailble.Invoke();
}

// Tries one rewarded-interstitial tier and returns whether its ad was handed over for showing.
// Readiness is the tier's loaded flag, not CanShow, and the flag is cleared before the show so a
// second call cannot offer the same ad. True does not mean that the ad opened; a failure comes
// later through the events.
bool AdmobAdsManager::ShowRewardedInterstitialTier(AdSlot slot, FlagSlot flag, const char* line) {
  if (!(this->*flag)) return false;
  this->*flag = false;
  Log::Info(line);
  ShowRewarded(this->*slot, Reward::R0);
  return true;
}

void AdmobAdsManager::ShowRewardedVideo() {
  if (!IsValidSDK()) return;
  // Set before the ad opens, so a pause and resume during the presentation cannot start an
  // app-open ad. It is lifted below when nothing was available, and otherwise by the delayed call
  // after a close or a failed show.
  blockAppOpen = true;
  auto riShown = [this] {
    CustomEvent("Admob_VideoAd_Shown");
    DesignEvent("RewardedVideo");
  };
  if (CanShow(rewardedAdHigh)) {
    Log::Info("Show Rewarded Video High");
    CustomEvent("Admob_VideoAd_Shown");
    ShowRewarded(rewardedAdHigh, Reward::R1);
  } else if (CanShow(rewardedAdMedium)) {
    Log::Info("Show Rewarded Video Medium");
    ShowRewarded(rewardedAdMedium, Reward::R2);
  } else if (ShowRewardedInterstitialTier(&AdmobAdsManager::rewardedInterstitialAdHigh,
                                          &AdmobAdsManager::isRewardedInterHighLoaded,
                                          "Show Rewarded IntersTitial Video High")) {
    riShown();
  } else if (ShowRewardedInterstitialTier(&AdmobAdsManager::rewardedInterstitialAdMedium,
                                          &AdmobAdsManager::isRewardedInterMediumLoaded,
                                          "Show Rewarded IntersTitial Video Medium")) {
    riShown();
  } else if (CanShow(rewardedAd)) {
    Log::Info("Show Rewarded  Video Low");
    ShowRewarded(rewardedAd, Reward::R2);
  } else if (isRewardedInterDefaultLoaded) {
    isRewardedInterDefaultLoaded = false;
    ShowRewarded(rewardedInterstitialAddefault, Reward::R0);
    riShown();
    Log::Info("Show Rewarded Interstitial  Video Low");
  } else {
    NothingToShow();
    CustomEvent("Admob_VideoAd_Failed");
    blockAppOpen = false;
  }
  // Both chains are requested again whether or not something was shown. A tier whose ad was just
  // presented is recognized as on screen, and its load waits until the ad is gone.
  RequestRewardedVideoHigh();
  RequestRewardedInterstitialHigh();
}

void AdmobAdsManager::ShowRewardedVideoAPI() {
  if (IsRewardedVideoAvaialable()) ShowRewardedVideo();
}

// Prefers the two upper rewarded-interstitial tiers, then the mediation, then the rewarded videos
// from high to low, and the default rewarded interstitial last. The || chain stops at the first
// step that returns true, so its order is the priority and at most one ad is started.
void AdmobAdsManager::ShowRewardedInterstitialVideo() {
  if (!IsValidSDK()) return;
  blockAppOpen = true;
  auto showVideo = [this](AdId ad, const char* line) {
    if (!CanShow(ad)) return false;
    Log::Info(line);
    ShowRewarded(ad, Reward::Video);
    return true;
  };
  auto showMediation = [] {
    MediationRewardedVideo* mediation = MediationRewardedVideo::Instance.get();
    if (!mediation || !mediation->IsRewardedAvailable()) return false;
    mediation->ShowRewardedVideo();
    return true;
  };
  const bool shown = ShowRewardedInterstitialTier(&AdmobAdsManager::rewardedInterstitialAdHigh,
                                                  &AdmobAdsManager::isRewardedInterHighLoaded,
                                                  "Show Rewarded IntersTitial Video High") ||
                     ShowRewardedInterstitialTier(&AdmobAdsManager::rewardedInterstitialAdMedium,
                                                  &AdmobAdsManager::isRewardedInterMediumLoaded,
                                                  "Show Rewarded IntersTitial Video Medium") ||
                     showMediation() || showVideo(rewardedAdHigh, "Show Rewarded Video High") ||
                     showVideo(rewardedAdMedium, "Show Rewarded Video Medium") ||
                     showVideo(rewardedAd, "Show Rewarded  Video Low") ||
                     ShowRewardedInterstitialTier(&AdmobAdsManager::rewardedInterstitialAddefault,
                                                  &AdmobAdsManager::isRewardedInterDefaultLoaded,
                                                  "Show Rewarded Interstitial  Video Low");
  if (!shown) {
    NothingToShow();
    blockAppOpen = false;
  }
  RequestRewardedVideoHigh();
  RequestRewardedInterstitialHigh();
}

// --- rewarded interstitials

void AdmobAdsManager::RequestRewardedInterstitialHigh() {
  if (!UseRewardedVideo) return;
  if (!UseRewardedInterstitial3Ids) return RequestRewardedInterstitial();
  if (!IsValidSDK()) return;
  // Cleared at the request, not at the answer, so HasRewardedInterstitialAd does not count this
  // tier while its load is pending. The flag returns only with a new ad; after a failed load it
  // stays false and the medium tier is asked instead.
  isRewardedInterHighLoaded = false;
  LoadTier(
      AdFormat::RewardedInterstitial, Rewarded_Interstitial_High,
      &AdmobAdsManager::rewardedInterstitialAdHigh,
      [](AdmobAdsManager& m, AdId ad) {
        m.Keep(&AdmobAdsManager::rewardedInterstitialAdHigh, ad);
        m.isRewardedInterHighLoaded = true;
        m.Watch(ad, m.RewardedInterstitialEvents(&AdmobAdsManager::isRewardedInterHighLoaded));
      },
      [](AdmobAdsManager& m, const std::optional<AdError>&) {
        Log::Info("Rewarded Interstitial High LOad Fialed");
        m.RequestRewardedInterstitialMedium();
      });
}

void AdmobAdsManager::RequestRewardedInterstitialMedium() {
  if (!IsValidSDK()) return;
  isRewardedInterMediumLoaded = false;
  LoadTier(
      AdFormat::RewardedInterstitial, Rewarded_Interstitial_Medium,
      &AdmobAdsManager::rewardedInterstitialAdMedium,
      [](AdmobAdsManager& m, AdId ad) {
        m.Keep(&AdmobAdsManager::rewardedInterstitialAdMedium, ad);
        m.isRewardedInterMediumLoaded = true;
        m.Watch(ad, m.RewardedInterstitialEvents(&AdmobAdsManager::isRewardedInterMediumLoaded));
      },
      [](AdmobAdsManager& m, const std::optional<AdError>&) {
        Log::Info("Rewarded Interstitial Medium LOad Fialed");
        m.RequestRewardedInterstitial();
      });
}

void AdmobAdsManager::RequestRewardedInterstitial() {
  if (!IsValidSDK()) return;
  isRewardedInterDefaultLoaded = false;
  LoadTier(
      AdFormat::RewardedInterstitial, Rewarded_Interstitial_Default,
      &AdmobAdsManager::rewardedInterstitialAddefault,
      [](AdmobAdsManager& m, AdId ad) {
        m.Keep(&AdmobAdsManager::rewardedInterstitialAddefault, ad);
        m.isRewardedInterDefaultLoaded = true;
        m.Watch(ad, m.RewardedInterstitialEvents(&AdmobAdsManager::isRewardedInterDefaultLoaded));
      },
      [](AdmobAdsManager&, const std::optional<AdError>&) {
        Log::Info("Rewarded Interstitial LOad Fialed");
      });
}

bool AdmobAdsManager::HasRewardedInterstitialAd() const {
  return isRewardedInterHighLoaded || isRewardedInterMediumLoaded || isRewardedInterDefaultLoaded;
}

void AdmobAdsManager::ShowrewardedInterstitial() {
  if (HasRewardedInterstitialAd()) ShowRewardedInterstitialAd();
}

// Works from the loaded flags alone and looks neither at the rewarded videos nor at the mediation.
// When no tier is ready it stays silent, without raising NoVideoAvailble, and just asks for the
// chain again.
void AdmobAdsManager::ShowRewardedInterstitialAd() {
  blockAppOpen = true;
  const bool shown =
      ShowRewardedInterstitialTier(
          &AdmobAdsManager::rewardedInterstitialAdHigh, &AdmobAdsManager::isRewardedInterHighLoaded,
          " -------------------- Rewarded Interstitial High --------------------") ||
      ShowRewardedInterstitialTier(
          &AdmobAdsManager::rewardedInterstitialAdMedium,
          &AdmobAdsManager::isRewardedInterMediumLoaded,
          " -------------------- Rewarded Interstitial Medium --------------------") ||
      ShowRewardedInterstitialTier(
          &AdmobAdsManager::rewardedInterstitialAddefault,
          &AdmobAdsManager::isRewardedInterDefaultLoaded,
          " -------------------- Rewarded Interstitial Default --------------------");
  if (!shown) blockAppOpen = false;
  RequestRewardedInterstitialHigh();
}

// The argument names the flag of the tier this ad belongs to, so one set of handlers serves all
// three tiers. The opened handler need not set blockAppOpen, as the methods that show these ads
// did so beforehand.
FullScreenAdEvents AdmobAdsManager::RewardedInterstitialEvents(FlagSlot loadedFlag) {
  Ref<AdmobAdsManager> self(this);
  FullScreenAdEvents events;
  events.opened = [self] {
    Log::Info("Rewarded interstitial ad has presented.");
    if (auto* m = Live(self)) {
      m->OnRewardedAdShow.Invoke();
      m->SendAdEvent(AdAction::Show, AdType::RewardedVideo);
    }
  };
  events.closed = [self, loadedFlag] {
    Log::Info("Rewarded interstitial ad has dismissed presentation.");
    if (auto* m = Live(self)) {
      // Cleared before Watch runs a postponed load, so the flag set by the new ad is not wiped by
      // the old ad's close. This handler requests nothing itself; the show methods have already
      // asked for the next load.
      m->*loadedFlag = false;
      m->Invoke("unblockAppOpen", 1);
      m->OnRewardedAdClose.Invoke();
    }
  };
  events.failedToShow = [self, loadedFlag](const AdError&) {
    Log::Info("Rewarded interstitial ad has failed to present.");
    if (auto* m = Live(self)) {
      m->*loadedFlag = false;
      m->SendAdEvent(AdAction::FailedShow, AdType::RewardedVideo);
      // Nothing is on screen after all: let the app-open ad back.
      m->Invoke("unblockAppOpen", 1);
    }
  };
  events.clicked = [self] {
    if (auto* m = Live(self)) m->SendAdEvent(AdAction::Clicked, AdType::RewardedVideo);
  };
  events.paid = [](const PaidAdValue& value) {
    Log::Info("Received paid event.");
    ReportRevenue(value, "Rewarded");
  };
  return events;
}

// --- app-open

void AdmobAdsManager::LoadOpenApp() {
  if (!UseAppOpen) return;
  LoadTier(
      AdFormat::AppOpen, AppOpenId, &AdmobAdsManager::appopenad,
      [](AdmobAdsManager& m, AdId ad) {
        Log::Info("App open ad loaded with response : " + AdServices::Network().ResponseInfo(ad));
        m.Keep(&AdmobAdsManager::appopenad, ad);
        // The lifetime counts from the moment the ad arrives. With Now at 1000 and TIMEOUT at 60
        // it expires at 1060: a show at 1059 is allowed, one at 1060 is not.
        m.expiretime = m.Now() + TIMEOUT;
      },
      [](AdmobAdsManager&, const std::optional<AdError>& error) {
        Log::Info(error ? "Failed to load the ad with error : " + ErrorText(error)
                        : "Unexpected error: App open ad load event fired with  null ad and null "
                          "error.");
      });
}

// True while the ad can be shown and has not yet expired, which is the sense
// ShowAppOpenAdIfAvailable relies on when it refuses on false.
bool AdmobAdsManager::IsAppOpenAdTimedOut() const {
  return CanShow(appopenad) && Now() < expiretime;
}

void AdmobAdsManager::ShowAppOpenAdIfAvailable() {
  if (blockAppOpen || !UseAppOpen || !appopenad || isShowingAd || !IsAppOpenAdTimedOut()) return;
  // App-open handlers are attached just before the show, whereas the other full-screen formats
  // attach theirs as soon as the ad has loaded. They must be in place before Present, or the end
  // of the show would not clear showing_.
  Watch(appopenad, AppOpenEvents());
  Present(appopenad, {});
}

void AdmobAdsManager::showAppOpenOnStart() {
  if (!isAppOpenShowOnStart || firstAppopen) return;
  // Marked before the attempt, so the start-up show is tried once even if no ad is ready at that
  // moment.
  firstAppopen = true;
  ShowAppOpenAdIfAvailable();
}

FullScreenAdEvents AdmobAdsManager::AppOpenEvents() {
  Ref<AdmobAdsManager> self(this);
  FullScreenAdEvents events;
  events.opened = [self] {
    Log::Info("Displayed app open ad");
    if (auto* m = Live(self)) {
      m->isShowingAd = true;
      m->OnAppOpenShow.Invoke();
    }
  };
  events.closed = [self] {
    Log::Info("Closed app open ad");
    if (auto* m = Live(self)) {
      // The drop takes effect because Watch has already cleared showing_. The used ad is destroyed
      // and its slot emptied before LoadOpenApp fetches the next one.
      m->Drop(&AdmobAdsManager::appopenad);
      m->isShowingAd = false;
      m->LoadOpenApp();
      m->Invoke("unblockAppOpen", 1);
      m->OnAppOpenHide.Invoke();
    }
  };
  events.failedToShow = [self](const AdError& error) {
    Log::Info("Failed to present the ad (reason: " + error.Text() + ")");
    if (auto* m = Live(self)) m->Drop(&AdmobAdsManager::appopenad);
  };
  events.impression = [] { Log::Info("Recorded ad impression"); };
  events.paid = [](const PaidAdValue& value) { ReportRevenue(value, "AppOpen"); };
  return events;
}

// --- banner lists

void AdmobAdsManager::ForEachSlot(const std::vector<MyBanner>& list, void (AdmobBanner::*call)()) {
  for (const MyBanner& slot : list)
    if (AdmobBanner* banner = slot.Banner.get()) (banner->*call)();
}

void AdmobAdsManager::LoadBanner() {
  ForEachSlot(Banners, &AdmobBanner::RequestHighBanner);
}
void AdmobAdsManager::ShowBanner() {
  // The cast selects the ShowBanner that takes no arguments, the signature ForEachSlot accepts.
  ForEachSlot(Banners, static_cast<void (AdmobBanner::*)()>(&AdmobBanner::ShowBanner));
}
void AdmobAdsManager::HideBanner() {
  ForEachSlot(Banners, &AdmobBanner::HideBanner);
}
void AdmobAdsManager::LoadBigBanner() {
  ForEachSlot(BigBanners, &AdmobBanner::RequestHighBanner);
}
void AdmobAdsManager::ShowBigBanner() {
  ForEachSlot(BigBanners, static_cast<void (AdmobBanner::*)()>(&AdmobBanner::ShowBanner));
}
void AdmobAdsManager::HideBigBanner() {
  ForEachSlot(BigBanners, &AdmobBanner::HideBanner);
}

// Affects the entries of Banners set to the top position; BigBanners are not touched. With
// UseAdmobBanner off nothing happens, matching start-up, which does not load these banners then
// either.
void AdmobAdsManager::DestoryBannerTop() {
  if (!UseAdmobBanner) return;
  for (const MyBanner& slot : Banners)
    if (slot.BannerPosition == BannerPos::Top && slot.Banner) slot.Banner->DestoryBanner();
}

void AdmobAdsManager::DestoryBannerBottom() {
  if (!UseAdmobBanner) return;
  for (const MyBanner& slot : Banners)
    if (slot.BannerPosition == BannerPos::Bottom && slot.Banner) slot.Banner->DestoryBanner();
}

}  // namespace qorvan
