#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

// Checks the connection by a ping before a mediation interstitial is shown. One check at a time:
// a request while one is running is dropped without an answer.
class InternetConnectivity : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<InternetConnectivity> _instance;

  float timeOut = 2;   // seconds
  int ping = 300;      // milliseconds; a round trip of this or more counts as offline
  float tempTime = 0;  // seconds the running check has taken
  bool busy = false;
  std::string address = "8.8.8.8";

  void CheckInternetConnection(std::function<void(bool)> callback);

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::engine::Routine PingRoutine();

  std::function<void(bool)> callback_;
};

}  // namespace qorvan
