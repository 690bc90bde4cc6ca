/*
 * Answers whether the internet can be used, in two stages: the device's own report, then a ping to
 * the configured host. The static helpers need no instance, so InternetChecker uses them directly;
 * the panel belongs to the instance.
 */
#include "services/connectivity/InternetConnectionChecker.h"

#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/sdk/system/SystemServices.h"
#include "services/connectivity/ConnectivitySettings.h"

namespace qorvan {

using platform::engine::Log;
using platform::sdk::NetworkReachability;
using platform::sdk::SystemServices;

void InternetConnectionChecker::OnCreate() {
  // A copy that is about to remove itself with its object must not take the place of the one
  // that stays.
  if (!instance) instance = this;
  RegisterOperation("OpenWifiSettings", [this] { OpenWifiSettings(); });
  RegisterOperation("LoadWifiIntent", [this] { LoadWifiIntent(); });
}

void InternetConnectionChecker::OnDestroy() {
  platform::engine::ReleaseOne(instance, *this);
}

bool InternetConnectionChecker::DeviceReachable() {
  // Any kind of network counts, so true does not prove that a host answers.
  return SystemServices::Reachability().Current() != NetworkReachability::NotReachable;
}

bool InternetConnectionChecker::OpenWifiSettingsScreen() {
  return SystemServices::Bridge().OpenWifiSettings();
}

bool InternetConnectionChecker::IsInternetAvailable() {
  // The order matters: without a network the short circuit skips the ping, which can block for up
  // to a second.
  if (DeviceReachable() && CheckInternetConnection()) return true;
  if (noInternetPanel) noInternetPanel->SetActive(true);
  return false;
}

bool InternetConnectionChecker::CheckInternetConnection() {
  platform::sdk::EchoRequest request;
  request.host = ConnectivitySettings::Current().pingHost;
  request.payloadBytes = 32;
  request.timeoutMilliseconds = 1000;
  request.timeToLive = 128;
  request.dontFragment = true;
  const bool answered = SystemServices::Ping().Send(request);
  Log::Info(answered ? "Ping successful" : "Ping failed");
  return answered;
}

// Hides the panel before leaving for the settings, whereas LoadWifiIntent leaves it as it is.
void InternetConnectionChecker::OpenWifiSettings() {
  if (noInternetPanel) noInternetPanel->SetActive(false);
  OpenWifiSettingsScreen();
}

void InternetConnectionChecker::LoadWifiIntent() {
  OpenWifiSettingsScreen();
}

}  // namespace qorvan
