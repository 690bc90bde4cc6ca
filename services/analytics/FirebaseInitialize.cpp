/*
 * Runs the analytics start-up in order: dependency check, user properties and login event, then
 * the remote switch. A failed dependency check ends it before anything is sent. A failed fetch or
 * activation leaves GlobalConstant::IsAppOpen as it was and raises no event, so a listener may
 * never hear from AppOpenSwitchRead.
 */
#include "services/analytics/FirebaseInitialize.h"

#include <chrono>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "services/analytics/GlobalConstant.h"

namespace qorvan {

using platform::engine::Log;
using platform::sdk::AnalyticsServices;
using platform::sdk::DependencyStatus;
using platform::sdk::EventAnalytics;

namespace {

constexpr const char* kIsAppOpen = "IsAppOpen";

std::string Text(bool value) {
  return value ? "true" : "false";
}

void CheckAccepted(bool accepted, std::string_view what) {
  if (!accepted) Log::Warning("Analytics start-up call refused: " + std::string(what));
}

}  // namespace

void FirebaseInitialize::OnCreate() {
  if (!instance) instance = this;
}

void FirebaseInitialize::OnDestroy() {
  platform::engine::ReleaseOne(instance, *this);
}

void FirebaseInitialize::OnStart() {
  // A second copy did not take `instance` in OnCreate, so it stops here and the service is not
  // started twice.
  if (instance.get() != this) return;
  dependencyStatus = AnalyticsServices::Events().CheckDependencies();
  if (dependencyStatus != DependencyStatus::Available) {
    Log::Error("Could not resolve all analytics dependencies: " +
               std::string(platform::sdk::ToString(dependencyStatus)));
    return;
  }
  StartService();
  ReadRemoteSwitch();
}

void FirebaseInitialize::StartService() {
  EventAnalytics& events = AnalyticsServices::Events();
  // Calling an empty std::function throws, hence the test first. With nothing installed familyAds
  // is false and the property is sent as "true".
  const bool familyAds = FamilyAdsAsked && FamilyAdsAsked();
  // The personalisation choice is set before collection is switched on below.
  CheckAccepted(events.SetUserProperty(EventAnalytics::kAdPersonalizationSignalsProperty,
                                       familyAds ? "false" : "true"),
                EventAnalytics::kAdPersonalizationSignalsProperty);
  events.SetAnalyticsCollectionEnabled(true);
  CheckAccepted(events.SetUserProperty(EventAnalytics::kSignUpMethodProperty, "Google"),
                EventAnalytics::kSignUpMethodProperty);
  CheckAccepted(events.LogEvent(EventAnalytics::kLoginEvent), EventAnalytics::kLoginEvent);
  // Reached even when a call above was refused, since CheckAccepted only logs a warning.
  firebaseInitialized = true;
}

void FirebaseInitialize::ReadRemoteSwitch() {
  EventAnalytics& events = AnalyticsServices::Events();
  const platform::sdk::RemoteBoolDefault defaults[] = {{kIsAppOpen, true}};
  if (!events.SetDefaults(defaults))
    Log::Warning("Remote configuration defaults were not accepted");
  if (!events.Fetch(std::chrono::seconds(0))) {
    Log::Warning("Remote configuration fetch failed; IsAppOpen stays " +
                 Text(GlobalConstant::IsAppOpen));
    return;
  }
  if (!events.Activate()) {
    Log::Warning("Remote configuration could not be activated; IsAppOpen stays " +
                 Text(GlobalConstant::IsAppOpen));
    return;
  }
  const bool isAppOpen = events.GetBool(kIsAppOpen);
  // Stored before the event is raised, so a listener that reads the global sees the same value as
  // its argument.
  GlobalConstant::IsAppOpen = isAppOpen;
  Log::Info("IsAppOpen :" + Text(isAppOpen));
  AppOpenSwitchRead.Invoke(isAppOpen);
}

}  // namespace qorvan
