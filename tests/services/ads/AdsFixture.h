#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/sdk/ads/AdServices.h"
#include "platform/sdk/ads/ScriptedAdNetwork.h"
#include "platform/sdk/ads/ScriptedMediation.h"
#include "platform/sdk/ads/ScriptedPing.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "platform/sdk/analytics/RecordingAnalytics.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/InternetConnectivity.h"
#include "services/ads/MediationInitialization.h"
#include "services/ads/MediationInterstitial.h"
#include "services/ads/MediationRewardedVideo.h"
#include "services/ads/RewardedAdHook.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseInitialize.h"

namespace qorvan::testing_ads {

using platform::sdk::ScriptedLoad;

// Short names for the load outcomes of the scripted tables.
inline constexpr auto F = ScriptedLoad::Fill;
inline constexpr auto N = ScriptedLoad::NoFill;
using platform::sdk::ScriptedShow;
using Lines = std::vector<std::string>;

// The ad objects of the first scene on scripted SDKs, with every ad unit named after its tier:
// "inter-high", "inter-medium", "inter-low", "rew-high"..., "ri-high"..., "ri-default",
// "app-open". Rewards reaching the reward hub are counted.
class AdsFixture : public testing::Test {
 public:
  AdsFixture() {
    platform::engine::Log::SetConsole(false);
    ResetStatics();
    settings.admob.UseRewardedVideo = true;
    settings.admob.UseAppOpen = true;
    auto& a = settings.admob;
    a.InterstitialHighId = "inter-high";
    a.InterstitialMediumId = "inter-medium";
    a.InterstitialLowId = "inter-low";
    a.RewardedAdIDHigh = "rew-high";
    a.RewardedAdIDMedium = "rew-medium";
    a.RewardedAdIDLow = "rew-low";
    a.Rewarded_Interstitial_High = "ri-high";
    a.Rewarded_Interstitial_Medium = "ri-medium";
    a.Rewarded_Interstitial_Default = "ri-default";
    a.AppOpenId = "app-open";
    settings.mediation.appKey = "app-key";
    RewardedAdHook::RewardedAdWatched = [this] { ++rewards; };
  }

  ~AdsFixture() override {
    RewardedAdHook::RewardedAdWatched = nullptr;
    AdsSettings::Install(AdsSettings{});
    ResetStatics();
    platform::engine::Log::SetConsole(true);
  }

  static void ResetStatics() {
    AdmobAdsManager::blockAppOpen = false;
    AdmobAdsManager::AdPlacement.clear();
    AdmobAdsManager::firstAppopen = false;
    AdmobAdsManager::deviceCheck = false;
    AdsManager::ShowAd = false;
    AdsManager::RewardOnInterstitial = false;
    MediationInitialization::LastTimeActive = false;
  }

  // Creates the ad objects with the settings as they are now.
  void Build(bool withMediation = true) {
    AdsSettings::Install(settings);
    auto& analyticsObject = engine.CreateObject("AnalyticsManager");
    analyticsObject.AddComponent<AnalyticsManager>();
    firebase = &analyticsObject.AddComponent<FirebaseInitialize>();
    manager = &engine.CreateObject("AdmobAdsManager").AddComponent<AdmobAdsManager>();
    manager->WallClock = [this] { return wallClock; };
    facade = &engine.CreateObject("AdsManager").AddComponent<AdsManager>();
    if (!withMediation) return;
    auto& m = engine.CreateObject("Mediation");
    mediationInit = &m.AddComponent<MediationInitialization>();
    interstitial = &m.AddComponent<MediationInterstitial>();
    rewardedVideo = &m.AddComponent<MediationRewardedVideo>();
    connectivity = &m.AddComponent<InternetConnectivity>();
  }

  // Steps frames of a tenth of a second (the ad SDKs answer at the start of each frame).
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 10)); i < n; ++i) engine.Step(0.1f);
  }

  // Start-up: the network starts and the preloads, due 5 s later, have answered.
  void StartUp() { Run(6.5f); }

  Lines AnalyticsLines(const std::string& fragment) const {
    Lines matching;
    for (const auto& line : analytics.Lines())
      if (line.find(fragment) != std::string::npos) matching.push_back(line);
    return matching;
  }

  // Every scripted load that would otherwise fill fails, so each test fills only what it names.
  void NothingFillsBut(const Lines& units) {
    network.SetDefaultLoad(ScriptedLoad::NoFill);
    for (const auto& unit : units) network.ScriptLoad(unit, ScriptedLoad::Fill);
  }

  platform::engine::Engine engine;
  platform::sdk::RecordingAnalytics analytics;
  platform::sdk::AnalyticsServices::Scope analyticsScope{&analytics, &analytics, &analytics};
  platform::sdk::ScriptedAdNetwork network;
  platform::sdk::ScriptedMediation mediation;
  platform::sdk::ScriptedPing ping;
  platform::sdk::AdServices::Scope adsScope{&network, &mediation, &ping};
  platform::engine::LogCapture log;

  AdsSettings settings;
  double wallClock = 1'000'000;
  int rewards = 0;
  FirebaseInitialize* firebase = nullptr;
  AdmobAdsManager* manager = nullptr;
  AdsManager* facade = nullptr;
  MediationInitialization* mediationInit = nullptr;
  MediationInterstitial* interstitial = nullptr;
  MediationRewardedVideo* rewardedVideo = nullptr;
  InternetConnectivity* connectivity = nullptr;
};

}  // namespace qorvan::testing_ads
