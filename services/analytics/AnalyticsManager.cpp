/*
 * Sends game events and ad revenue to the analytics services. Named events are built as a prefix
 * plus the caller's placement and go to two services, through an FB_ half and a GA_ half that do
 * not depend on each other. Revenue goes to the first service and to attribution instead.
 * Progression events and mediation revenue reach the first service only once FirebaseInitialize
 * reports that it has started. A refusal by a service is logged by CheckAccepted and never reaches
 * the caller.
 */
#include "services/analytics/AnalyticsManager.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "services/analytics/FirebaseInitialize.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::Log;
using platform::sdk::AdRevenueRecord;
using platform::sdk::AnalyticsParameter;
using platform::sdk::AnalyticsServices;

namespace {

// Writes the shortest text that reads back as the same number, whatever the locale: 0.0125f gives
// "0.0125". The shortest form of a float or double fits in the 32 characters, so the conversion
// result is not tested.
template <class Number>
std::string Decimal(Number value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Read afresh on each call, so events begin to flow as soon as the flag is set. A missing
// component counts as not ready.
bool FirstServiceReady() {
  return FirebaseInitialize::instance && FirebaseInitialize::instance->firebaseInitialized;
}

// A refused event is not worth more than a line in the log; the game goes on.
void CheckAccepted(bool accepted, std::string_view service, std::string_view name) {
  if (!accepted)
    Log::Warning("Analytics event refused by the " + std::string(service) +
                 " service: " + std::string(name));
}

// Taking views lets literals, string_view constants and std::string values be mixed without
// temporary strings. Room for both parts is reserved up front, so the appends do not reallocate.
std::string Join(std::string_view a, std::string_view b) {
  std::string joined;
  joined.reserve(a.size() + b.size());
  joined += a;
  joined += b;
  return joined;
}

// The FB_ and GA_ halves share these constants, so changing one renames the event in both
// services. Each ends in an underscore because Join adds no separator.
constexpr std::string_view kRewardedPrefix = "ADS_REWARDED_";
constexpr std::string_view kInterstitialPrefix = "ADS_INTER_";
constexpr std::string_view kScreenPrefix = "QZ_SCREEN_";
constexpr std::string_view kButtonPrefix = "QZ_BTN_";
constexpr std::string_view kOtherPrefix = "QZ_Other_";

}  // namespace

// --- lifetime

void AnalyticsManager::OnCreate() {
  if (!platform::engine::KeepOne(instance, *this)) return;
}

void AnalyticsManager::OnDestroy() {
  platform::engine::ReleaseOne(instance, *this);
}

// --- progression

std::string_view AnalyticsManager::ProgressionKind(int Id) {
  // The views point at string literals, so they stay valid after the return.
  switch (Id) {
    case 1:
      return "QZ_LVL_Start";
    case 2:
      return "QZ_LVL_Complete";
    case 3:
      return "QZ_LVL_Fail";
    case 4:
      return "QZ_LVL_Tie";
    case 5:
      return "QZ_LVL_Retry";
    default:
      // An unknown Id is not rejected: the event name is then the level alone, so Id 9 at level 4
      // gives "4".
      return "";
  }
}

// While the first service is still starting, its half does nothing and the second service still
// gets the event.
void AnalyticsManager::ProgressionEvent(int Id, int LevelNumber) {
  FB_ProgressionEvent(Id, LevelNumber);
  GA_ProgressionEvent(Id, LevelNumber);
}

void AnalyticsManager::FB_ProgressionEvent(int Id, int LevelNumber) {
  if (!FirstServiceReady()) return;
  // No separator stands between kind and level: Id 2 at level 7 gives "QZ_LVL_Complete7".
  const std::string name = Join(ProgressionKind(Id), std::to_string(LevelNumber));
  CheckAccepted(AnalyticsServices::Events().LogEvent(name), "first", name);
  Log::Info("FB_ProgressionEvent :" + name);
}

void AnalyticsManager::GA_ProgressionEvent(int Id, int LevelNumber) {
  const std::string level = std::to_string(LevelNumber);
  const std::string name = Join(ProgressionKind(Id), level);
  auto& design = AnalyticsServices::Design();
  // The second service gets the progression twice, as a status with a level and as a plain design
  // event under the joined name. The cast passes the number of Id straight through, so the Ids in
  // ProgressionKind and the values of ProgressionStatus have to stay in step.
  CheckAccepted(design.ProgressionEvent(static_cast<platform::sdk::ProgressionStatus>(Id), level),
                "second", name);
  // Sent even if the status event was refused; both refusals would log the same joined name.
  CheckAccepted(design.DesignEvent(name), "second", name);
  Log::Info("GA_ProgressionEvent :" + name);
}

// --- named events

void AnalyticsManager::FirstServiceEvent(std::string_view prefix, std::string_view placement) {
  const std::string name = Join(prefix, placement);
  CheckAccepted(AnalyticsServices::Events().LogEvent(name), "first", name);
  // Written after a refused event too, so this line records the attempt and the warning before it
  // the refusal.
  Log::Info("FB_" + name);
}

void AnalyticsManager::SecondServiceEvent(std::string_view prefix, std::string_view placement) {
  const std::string name = Join(prefix, placement);
  CheckAccepted(AnalyticsServices::Design().DesignEvent(name), "second", name);
  Log::Info("GA_" + name);
}

// VideoEvent("Coins") sends "ADS_REWARDED_Coins" to both services. The interstitial, screen,
// button and other events below work the same way, each with its own prefix.
void AnalyticsManager::VideoEvent(std::string_view placement) {
  FB_VideoEvent(placement);
  GA_VideoEvent(placement);
}
void AnalyticsManager::FB_VideoEvent(std::string_view placement) {
  FirstServiceEvent(kRewardedPrefix, placement);
}
void AnalyticsManager::GA_VideoEvent(std::string_view placement) {
  SecondServiceEvent(kRewardedPrefix, placement);
}

void AnalyticsManager::InterstitialEvent(std::string_view placement) {
  FB_InterstitialEvent(placement);
  GA_InterstitialEvent(placement);
}
void AnalyticsManager::FB_InterstitialEvent(std::string_view placement) {
  FirstServiceEvent(kInterstitialPrefix, placement);
}
void AnalyticsManager::GA_InterstitialEvent(std::string_view placement) {
  SecondServiceEvent(kInterstitialPrefix, placement);
}

void AnalyticsManager::CustomScreenEvent(std::string_view placement) {
  FB_CustomScreenEvent(placement);
  GA_CustomScreenEvent(placement);
}
void AnalyticsManager::FB_CustomScreenEvent(std::string_view placement) {
  FirstServiceEvent(kScreenPrefix, placement);
}
void AnalyticsManager::GA_CustomScreenEvent(std::string_view placement) {
  SecondServiceEvent(kScreenPrefix, placement);
}

void AnalyticsManager::CustomBtnEvent(std::string_view placement) {
  FB_CustomBtnEvent(placement);
  GA_CustomBtnEvent(placement);
}
void AnalyticsManager::FB_CustomBtnEvent(std::string_view placement) {
  FirstServiceEvent(kButtonPrefix, placement);
}
void AnalyticsManager::GA_CustomBtnEvent(std::string_view placement) {
  SecondServiceEvent(kButtonPrefix, placement);
}

// The mediation interstitials report through here: "IronSource_Inter_Shown" goes out as
// "QZ_Other_IronSource_Inter_Shown".
void AnalyticsManager::CustomOtherEvent(std::string_view placement) {
  FB_CustomOtherEvent(placement);
  GA_CustomOtherEvent(placement);
}
void AnalyticsManager::FB_CustomOtherEvent(std::string_view placement) {
  FirstServiceEvent(kOtherPrefix, placement);
}
void AnalyticsManager::GA_CustomOtherEvent(std::string_view placement) {
  SecondServiceEvent(kOtherPrefix, placement);
}

// --- revenue

void AnalyticsManager::Revenue_ReportAdmob(const platform::sdk::PaidAdValue& adValue,
                                           std::string_view adType) {
  // The network gives the value in millionths of a currency unit: 12500 micros become 0.0125. The
  // services below get this converted value, never the micros.
  const float value = static_cast<float>(adValue.valueMicros) / 1000000.0f;
  Log::Info("EnterAdmob" + Decimal(value));
  const AnalyticsParameter parameters[] = {
      {"ad_platform", std::string("Admob")}, {"ad_source", std::string("Simple Admob")},
      {"ad_format", Join("Admob_", adType)}, {"value", static_cast<double>(value)},
      {"currency", adValue.currencyCode},
  };
  auto& events = AnalyticsServices::Events();
  // Both event names carry the same parameters, and a refusal of one does not stop the other.
  CheckAccepted(events.LogEvent("ad_impression", parameters), "first", "ad_impression");
  CheckAccepted(events.LogEvent("paid_ad_impression", parameters), "first", "paid_ad_impression");
  // The amount is in the currency the network paid in; only an unlabelled value is taken as USD.
  const std::string currency = adValue.currencyCode.empty() ? "USD" : adValue.currencyCode;
  CheckAccepted(AnalyticsServices::Attribution().TrackAdRevenue(
                    AdRevenueRecord{"admob_sdk", static_cast<double>(value), currency, "", ""}),
                "attribution", "admob_sdk");
}

void AnalyticsManager::Revenue_ReportIronSource(
    const platform::sdk::MediationImpression& impressionData) {
  // NaN or an infinite amount is dropped before any service sees it, since it would spoil every
  // sum it is added to. Zero and negative amounts pass.
  if (!std::isfinite(impressionData.revenue)) {
    Log::Warning("Mediation impression without a usable revenue ignored: " + impressionData.adUnit);
    return;
  }
  Log::Info("Enterironsource_" + Decimal(impressionData.revenue) + " " + impressionData.adUnit);
  // The first service only takes revenue once it has started up; attribution always does, so no
  // paid impression is lost to it.
  if (FirstServiceReady()) {
    // The revenue is passed on unscaled, unlike the micros in Revenue_ReportAdmob, and is labelled
    // as USD. ad_source names the network given in the impression, while ad_platform stays fixed.
    const AnalyticsParameter parameters[] = {
        {"ad_platform", std::string("IronSource")}, {"ad_source", impressionData.adNetwork},
        {"ad_unit_name", impressionData.adUnit},    {"ad_format", std::string("IronSource_")},
        {"value", impressionData.revenue},          {"currency", std::string("USD")},
    };
    CheckAccepted(AnalyticsServices::Events().LogEvent("ad_impression", parameters), "first",
                  "ad_impression");
  }
  // Repeats the network and ad unit in the attribution record, so the revenue can be split by them
  // there as well.
  CheckAccepted(AnalyticsServices::Attribution().TrackAdRevenue(
                    AdRevenueRecord{"ironsource_sdk", impressionData.revenue, "USD",
                                    impressionData.adNetwork, impressionData.adUnit}),
                "attribution", "ironsource_sdk");
}

}  // namespace qorvan
