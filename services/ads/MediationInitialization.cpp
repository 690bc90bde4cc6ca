/*
 * Brings up the mediation SDK and drives its single banner. Settings are copied in at creation,
 * and InitializeMedaition then hooks the banner events, starts the SDK, and asks for the first
 * banner and interstitial. From there the SDK's callbacks drive the state: a load leads through
 * BannerLoaded to ShowBanner, and isShowing follows the screen events. Calls that fail Usable
 * leave both the SDK and that state untouched.
 */
#include "services/ads/MediationInitialization.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/sdk/ads/AdServices.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/MediationInterstitial.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;
using platform::sdk::AdServices;

// The order matters: a missing manager ends the test before it is dereferenced, and the agent is
// asked for last. With deviceToo false the result of IsDeviceValid plays no part.
bool MediationInitialization::Usable(bool deviceToo) {
  AdmobAdsManager* manager = AdmobAdsManager::Instance.get();
  return manager && manager->IsValidSDK() && (!deviceToo || AdmobAdsManager::IsDeviceValid()) &&
         AdServices::Mediation().HasAgent();
}

void MediationInitialization::OnCreate() {
  if (!platform::engine::KeepOne(Instance, *this)) return;
  AdsSettings::Current().ApplyTo(*this);
}

void MediationInitialization::OnDestroy() {
  platform::engine::ReleaseOne(Instance, *this);
}

void MediationInitialization::OnStart() {
  if (Instance.get() == this) AdServices::Mediation().SetPauseGame(true);
}

void MediationInitialization::OnPause(bool paused) {
  if (Instance.get() == this) AdServices::Mediation().OnApplicationPause(paused);
}

void MediationInitialization::InitializeMedaition() {
  if (!Usable(false)) return;
  auto& mediation = AdServices::Mediation();
  mediation.ValidateIntegration();
  Log::Info(mediation.Version());
  auto& events = mediation.events();
  // The handlers are in place before Init and LoadBanner, so a callback raised by either finds
  // them. They look the component up through Instance when they fire instead of capturing this,
  // and skip it when there is none.
  events.bannerLoaded = [] {
    if (auto* m = MediationInitialization::Instance.get()) m->BannerLoaded();
  };
  events.bannerLoadFailed = [](const platform::sdk::AdError& error) {
    Log::Info("Banner failed to load: " + error.Text());
    if (auto* m = MediationInitialization::Instance.get()) m->isShowing = false;
  };
  events.bannerClicked = [] { Log::Info("Banner clicked"); };
  events.bannerScreenPresented = [] {
    if (auto* m = MediationInitialization::Instance.get()) m->isShowing = true;
  };
  events.bannerScreenDismissed = [] {
    if (auto* m = MediationInitialization::Instance.get()) m->isShowing = false;
  };
  // Family ads turn consent off, and this is passed on before Init so that the SDK starts with it.
  const bool familyAds = AdmobAdsManager::Instance && AdmobAdsManager::Instance->FamilyAds;
  mediation.SetConsent(!familyAds);
  mediation.Init(appKey);
  if (AdmobAdsManager::MediationBannerOn()) LoadBanner();
  if (MediationInterstitial::Instance) {
    MediationInterstitial::Instance->SetInterstitialEvents();
    MediationInterstitial::Instance->LoadInterstitialButtonClicked();
  }
}

void MediationInitialization::LoadBanner() {
  if (!Usable(false)) return;
  AdServices::Mediation().LoadBanner(platform::sdk::BannerSize::Standard, true,
                                     static_cast<int>(position));
}

void MediationInitialization::BannerLoaded() {
  // ShowBannerOnStart is a setting and also running state. If it starts false, load 1 only sets it
  // and load 2 shows the banner; if it starts true, load 1 already shows it.
  if (!ShowBannerOnStart) {
    ShowBannerOnStart = true;  // the first load stays hidden
    return;
  }
  ShowBanner();
  if (AdsManager* facade = AdsManager::Instance.get()) {
    if (position == Position::BOTTOM)
      facade->HideBigBannneBottom();
    else
      facade->HideBigBannneTop();
  }
}

void MediationInitialization::ShowBanner() {
  if (!Usable(false) || !AdmobAdsManager::MediationBannerOn()) return;
  AdServices::Mediation().DisplayBanner();
  isShowing = true;
}

void MediationInitialization::HideBanner() {
  if (!AdmobAdsManager::MediationBannerOn() || !Usable(false)) return;
  AdServices::Mediation().HideBanner();
  isShowing = false;
}

void MediationInitialization::DestoyBanner() {
  if (!Usable(false) || !AdmobAdsManager::MediationBannerOn()) return;
  AdServices::Mediation().DestroyBanner();
  isShowing = false;
  // HideBanner leaves this mark alone; here the banner itself is gone, so the note that it was up
  // is dropped too.
  LastTimeActive = false;
}

}  // namespace qorvan
