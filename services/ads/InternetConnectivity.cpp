#include "services/ads/InternetConnectivity.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/AdServices.h"
#include "services/ads/AdsSettings.h"

namespace qorvan {

using platform::engine::Log;
using platform::engine::Time;

void InternetConnectivity::OnCreate() {
  if (!_instance) _instance = this;
  AdsSettings::Current().ApplyTo(*this);
}

void InternetConnectivity::OnDestroy() {
  platform::engine::ReleaseOne(_instance, *this);
}

void InternetConnectivity::OnDisable() {
  // The routine stops with the object; a check left marked busy would drop every later request.
  busy = false;
  tempTime = 0;
  callback_ = nullptr;
}

void InternetConnectivity::CheckInternetConnection(std::function<void(bool)> callback) {
  if (busy) return;
  busy = true;
  callback_ = std::move(callback);
  StartRoutine(PingRoutine());
}

platform::engine::Routine InternetConnectivity::PingRoutine() {
  auto& pinger = platform::sdk::AdServices::PingService();
  pinger.Start(address);
  // Real time: the pause panel stops game time, and the check must still end.
  const float started = Time::unscaledTime();
  for (;;) {
    co_await platform::engine::WaitForSecondsRealtime(0.05f);
    if (pinger.IsDone() || tempTime >= timeOut) break;
    tempTime = Time::unscaledTime() - started;
  }
  busy = false;
  const int roundTrip = pinger.IsDone() ? pinger.RoundTripMilliseconds() : -1;
  Log::Info("Ping is : " + std::to_string(roundTrip));
  const float took = tempTime;
  tempTime = 0;
  auto callback = std::move(callback_);
  callback_ = nullptr;
  const bool connected = took < timeOut && roundTrip >= 0 && roundTrip < ping;
  if (callback) callback(connected);
}

}  // namespace qorvan
