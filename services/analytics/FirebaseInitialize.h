#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/sdk/analytics/EventAnalytics.h"

namespace qorvan {

// Starts the first analytics service and reads the remote switch "IsAppOpen" into
// GlobalConstant::IsAppOpen, then raises AppOpenSwitchRead (the ad network manager listens, so
// analytics needs nothing of the ads above it). Until the start-up succeeds,
// AnalyticsManager keeps progression events and mediation revenue from that service. Place it on
// the analytics manager's object so it lives as long; only the first one runs the start-up.
class FirebaseInitialize : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<FirebaseInitialize> instance;
  // The remote "IsAppOpen" as read at start-up.
  static inline platform::engine::Event<bool> AppOpenSwitchRead;
  // Whether the ads asked for are family ads, which must not be personalised: the start-up then
  // withholds the ad personalisation signals from analytics too. The ad network manager installs
  // it while it lives; with nothing installed the signals are allowed.
  static inline std::function<bool()> FamilyAdsAsked;

  platform::sdk::DependencyStatus dependencyStatus = platform::sdk::DependencyStatus::Unchecked;
  bool firebaseInitialized = false;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void StartService();
  void ReadRemoteSwitch();
};

}  // namespace qorvan
