/*
 * Polls the device's reachability every frame and raises the panel when the network is gone. The
 * panel does not close by itself when the network returns: its button checks again, and either
 * closes it or opens the Wi-Fi settings.
 */
#include "services/connectivity/InternetChecker.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Time.h"
#include "platform/sdk/system/SystemServices.h"
#include "services/connectivity/InternetConnectionChecker.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;

void InternetChecker::OnCreate() {
  if (kept_ && kept_.get() != this) {
    Engine::Current().Destroy(gameObject());
    return;
  }
  kept_ = this;
  RegisterOperation("OnOkInternetConnectionPanel", [this] { OnOkInternetConnectionPanel(); });
}

void InternetChecker::OnEnable() {
  // A copy that OnCreate marked for destruction must not be kept across loads.
  if (kept_.get() == this) Engine::Current().KeepAcrossLoads(gameObject());
}

void InternetChecker::OnDestroy() {
  platform::engine::ReleaseOne(kept_, *this);
}

void InternetChecker::OnFrame() {
  // While the panel is up there is nothing to raise, so reachability is not queried.
  if (!noInternetPanel || noInternetPanel->activeSelf()) return;
  if (!InternetConnectionChecker::DeviceReachable()) noInternetPanel->SetActive(true);
}

void InternetChecker::OnOkInternetConnectionPanel() {
  if (InternetConnectionChecker::DeviceReachable()) {
    platform::engine::Time::SetTimeScale(1);
    if (noInternetPanel) noInternetPanel->SetActive(false);
    return;
  }
  Log::Info("Internet On Start");
  InternetConnectionChecker::OpenWifiSettingsScreen();
  Log::Info("Internet On end");
}

}  // namespace qorvan
