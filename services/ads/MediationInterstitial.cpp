/*
 * Shows mediation interstitials and hands over to the ad network's own when that is not possible.
 * A request passes the SDK and device checks, then a ping, and ends in showAd, which either shows
 * the ad or calls FallBack. The SDK's answers come back through the handlers of
 * SetInterstitialEvents, which report them, load the next ad and schedule ResetAppOpen.
 * AdPlacement and blockAppOpen are static members of AdmobAdsManager, so their values outlive a
 * single request. SetInterstitialEvents has to run before the first load, or its answer goes
 * unhandled.
 */
#include "services/ads/MediationInterstitial.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/sdk/ads/AdServices.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "services/ads/AdText.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/InternetConnectivity.h"
#include "services/ads/MediationInitialization.h"
#include "services/analytics/AnalyticsManager.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;
using platform::engine::Ref;
using platform::sdk::AdAction;
using platform::sdk::AdServices;
using platform::sdk::AdType;

namespace {

void StartTimer() {
  if (AdsManager::Instance) AdsManager::Instance->StartTimer();
}

// AdPlacement is read when the event fires, so a Loaded event carries whatever placement was set
// last, not one of its own.
void InterstitialAdEvent(AdAction action) {
  platform::sdk::AnalyticsServices::Design().AdEvent(
      action, AdType::Interstitial, "ironsource",
      adtext::EventPlacement(AdmobAdsManager::AdPlacement));
}

void CustomEvent(std::string_view name) {
  if (AnalyticsManager::instance) AnalyticsManager::instance->CustomOtherEvent(name);
}

// The operation is found by name, so it has to match one registered in OnCreate.
void Later(std::string_view operation, float seconds) {
  if (auto* m = MediationInterstitial::Instance.get()) m->Invoke(operation, seconds);
}

}  // namespace

void MediationInterstitial::OnCreate() {
  if (!platform::engine::KeepOne(Instance, *this)) return;
  RegisterOperation("ResetAppOpen", [this] { ResetAppOpen(); });
}

void MediationInterstitial::OnDestroy() {
  platform::engine::ReleaseOne(Instance, *this);
}

void MediationInterstitial::ResetAppOpen() {
  AdmobAdsManager::blockAppOpen = false;
}

bool MediationInterstitial::IsInterstitialAvailable() const {
  return MediationInitialization::Usable(true) && AdServices::Mediation().IsInterstitialReady();
}

void MediationInterstitial::LoadInterstitialButtonClicked() {
  if (!MediationInitialization::Usable(true)) return;
  auto& mediation = AdServices::Mediation();
  // An ad that is already waiting is kept, and no Request event is counted for it.
  if (mediation.IsInterstitialReady()) return;
  InterstitialAdEvent(AdAction::Request);
  mediation.LoadInterstitial();
}

void MediationInterstitial::ShowInterstitial(std::string_view placement) {
  // Stored before the checks, so the placement changes even when the request ends without an ad.
  AdmobAdsManager::AdPlacement = std::string(placement);
  AdmobAdsManager* manager = AdmobAdsManager::Instance.get();
  if (!manager || !manager->IsValidSDK()) return;
  // A device that fails this test skips both the ping and the mediation network: the ad network
  // shows its interstitial at once, and events carry the fixed placement instead of the caller's.
  if (!AdmobAdsManager::IsDeviceValid()) {
    AdmobAdsManager::AdPlacement = "1GBDevice";
    manager->ShowInterstitial();
    StartTimer();
    return;
  }
  CheckThenShow();
}

// Leaves out the placement and device steps of ShowInterstitial, so events keep the AdPlacement
// set earlier.
void MediationInterstitial::ShowAd() {
  AdmobAdsManager* manager = AdmobAdsManager::Instance.get();
  if (manager && manager->IsValidSDK()) CheckThenShow();
}

void MediationInterstitial::CheckThenShow() {
  InternetConnectivity* connectivity = InternetConnectivity::_instance.get();
  // Without a connectivity component the connection is taken as present.
  if (!connectivity) return showAd(true);
  // The answer arrives after the ping, when this component may be gone, so the callback holds a
  // Ref and tests it. If a check is already running, the callback is never called and this request
  // shows nothing.
  Ref<MediationInterstitial> self(this);
  connectivity->CheckInternetConnection([self](bool connected) {
    if (auto* m = self.get()) m->showAd(connected);
  });
}

void MediationInterstitial::FallBack() {
  AdmobAdsManager* manager = AdmobAdsManager::Instance.get();
  if (manager && manager->HasInterstitialAvailable()) manager->ShowInterstitial();
  // The timer restarts whether or not an interstitial was available.
  StartTimer();
}

void MediationInterstitial::showAd(bool connected) {
  if (!connected) {
    Log::Info("Ping is Not Avaialble./././/.!");
    return FallBack();
  }
  // Looked up again because the manager may have changed while the ping ran.
  AdmobAdsManager* manager = AdmobAdsManager::Instance.get();
  if (!manager || !manager->IsValidSDK()) return;
  auto& mediation = AdServices::Mediation();
  if (!mediation.HasAgent()) {
    Log::Info("Ironsource Agent is Null!");
    return FallBack();
  }
  if (mediation.IsInterstitialReady()) {
    CustomEvent("IronSource_Inter_Shown");
    // Raised before the ad is shown; the closed and show-failed handlers lower it again through
    // ResetAppOpen.
    AdmobAdsManager::blockAppOpen = true;
    mediation.ShowInterstitial();
    platform::sdk::AnalyticsServices::Design().DesignEvent("Interstitial");
    StartTimer();
    return;
  }
  CustomEvent("IronSource_Inter_Failed");
  // This load serves a later request; the present one is answered by FallBack.
  LoadInterstitialButtonClicked();
  FallBack();
}

void MediationInterstitial::SetInterstitialEvents() {
  auto& events = AdServices::Mediation().events();
  events.interstitialReady = [] { InterstitialAdEvent(AdAction::Loaded); };
  events.interstitialLoadFailed = [](const platform::sdk::AdError& error) {
    Log::Info("Interstitial load failed: " + error.Text());
  };
  events.interstitialShowSucceeded = [] {
    InterstitialAdEvent(AdAction::Show);
    if (auto* m = AdmobAdsManager::Instance.get()) m->OnInterstitialAdShow.Invoke();
  };
  events.interstitialShowFailed = [](const platform::sdk::AdError& error) {
    Log::Info("Interstitial show failed: " + error.Text());
    // The mediation ad never appeared, so the ad network's interstitial takes its place.
    if (auto* m = AdmobAdsManager::Instance.get()) m->ShowInterstitial();
    StartTimer();
    InterstitialAdEvent(AdAction::FailedShow);
    Later("ResetAppOpen", 1);
  };
  events.interstitialClicked = [] { InterstitialAdEvent(AdAction::Clicked); };
  events.interstitialOpened = [] { Log::Info("Interstitial opened"); };
  events.interstitialClosed = [] {
    if (auto* m = AdmobAdsManager::Instance.get()) m->OnInterstitialAdClose.Invoke();
    // The ad just closed is used up, so the next is requested now. App-open ads stay blocked for
    // one more second.
    if (auto* self = MediationInterstitial::Instance.get()) self->LoadInterstitialButtonClicked();
    Later("ResetAppOpen", 1);
  };
  events.impression = [](const platform::sdk::MediationImpression& impression) {
    if (AnalyticsManager::instance)
      AnalyticsManager::instance->Revenue_ReportIronSource(impression);
  };
}

}  // namespace qorvan
