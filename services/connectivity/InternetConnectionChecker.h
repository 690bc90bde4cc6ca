#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

// The on-demand internet check: the device's reachability and one real ping to the host of
// data/connectivity.json. A failed check puts the no-internet panel up.
class InternetConnectionChecker : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<InternetConnectionChecker> instance;

  platform::engine::Ref<platform::engine::GameObject> noInternetPanel;

  bool IsInternetAvailable();
  // One echo request: 32 zero bytes, 1000 ms time-out, time-to-live 128, don't fragment. Blocks
  // until the answer or the time-out.
  static bool CheckInternetConnection();
  void OpenWifiSettings();
  void LoadWifiIntent();

  // What the device reports, without sending anything.
  static bool DeviceReachable();
  // The system's Wi-Fi settings; false (logged by the system bridge) when they cannot be opened.
  static bool OpenWifiSettingsScreen();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace qorvan
