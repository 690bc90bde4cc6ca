#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/sdk/analytics/EventAnalytics.h"

namespace qorvan {

// Starts the first analytics service and reads the remote switch "IsAppOpen" into
// GlobalConstant::IsAppOpen and the ad network manager. Until the start-up succeeds,
// AnalyticsManager keeps progression events and mediation revenue from that service. Place it on
// the analytics manager's object so it lives as long; only the first one runs the start-up.
class FirebaseInitialize : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<FirebaseInitialize> instance;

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
