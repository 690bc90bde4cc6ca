/*
 * Gives connectivity tests an engine whose network state they can script and whose outgoing calls
 * and analytics they can read back. Setup and teardown touch process-wide state such as console
 * logging, current preferences and installed settings, and the destructor sets fixed values rather
 * than restoring what was there before. Tests advance time through Run.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "platform/sdk/analytics/RecordingAnalytics.h"
#include "platform/sdk/system/SystemServices.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/connectivity/ConnectivitySettings.h"

namespace qorvan::testing_connectivity {

// An engine with every system service faked, an in-memory preferences store and recorded
// analytics. Steps frames of a tenth of a second.
class ConnectivityFixture : public testing::Test {
 public:
  ConnectivityFixture() {
    platform::engine::Log::SetConsole(false);
    platform::prefs::Preferences::SetCurrent(&prefs);
    AdmobAdsManager::blockAppOpen = false;
  }
  ~ConnectivityFixture() override {
    AdmobAdsManager::blockAppOpen = false;
    ConnectivitySettings::Install({});
    // The store is a member and dies after this body, so the global pointer has to be cleared
    // first.
    platform::prefs::Preferences::SetCurrent(nullptr);
    platform::engine::Log::SetConsole(true);
  }

  // Rounds to the nearest whole frame, so float error cannot drop one: 0.25 seconds gives 2.5,
  // hence 3 steps.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 10)); i < n; ++i) engine.Step(0.1f);
  }

  platform::engine::Engine engine;
  platform::prefs::MemoryPreferences prefs;
  platform::sdk::ScriptedReachability reachability;
  platform::sdk::RecordingEchoPing ping;
  platform::sdk::RecordingSystemBridge bridge;
  platform::sdk::RecordingToast toast;
  platform::sdk::ScriptedStoreReview store;
  // Must stay below the fakes it points to: members are destroyed in reverse order, so the scope
  // ends before they do.
  platform::sdk::SystemServices::Scope services{{&reachability, &ping, &bridge, &toast, &store}};
  platform::sdk::RecordingAnalytics analytics;
  platform::sdk::AnalyticsServices::Scope analyticsScope{&analytics, &analytics, &analytics};
  platform::engine::LogCapture log;
};

}  // namespace qorvan::testing_connectivity
