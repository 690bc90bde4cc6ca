#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/analytics/DesignAnalytics.h"
#include "platform/sdk/analytics/EventAnalytics.h"
#include "platform/sdk/analytics/RevenueAttribution.h"

namespace qorvan::platform::sdk {

// A test stand-in for all three analytics services. It records every call, across the services,
// in the order made, and can be told to refuse calls or to bring given remote values.
//
// Each call reads as one line, for tables in tests:
//   "events.LogEvent login"
//   "events.LogEvent ad_impression {ad_platform=Admob, value=1.5}"
//   "events.SetUserProperty sign_up_method=Email"    "events.Fetch 0"   "events.GetBool IsAppOpen"
//   "design.DesignEvent QZ_SCREEN_Pause"   "design.ProgressionEvent 2 7"
//   "design.AdEvent Show Interstitial admob home"
//   "attribution.TrackAdRevenue {source=admob_sdk, amount=1.5, currency=USD, network=, unit=}"
class RecordingAnalytics final : public EventAnalytics,
                                 public DesignAnalytics,
                                 public RevenueAttribution {
 public:
  enum class Service { Events, Design, Attribution };

  struct Call {
    Service service;
    std::string text;  // the call as one line, without the service
    std::vector<AnalyticsParameter> parameters;
    bool accepted = true;
    std::string Line() const;  // "<service>.<text>"
  };

  // --- what was called
  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::string> Lines() const;
  std::vector<std::string> Lines(Service service) const;
  void Clear() { calls_.clear(); }

  // --- how it answers
  // Refuses everything: calls return false, the dependency check reports Failed, fetch and
  // activation fail. Calls are still recorded.
  void SetFailing(bool failing) { failing_ = failing; }
  void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }
  void SetFetchSucceeds(bool succeeds) { fetchSucceeds_ = succeeds; }
  // What the next fetch brings from the server.
  void SetRemoteValue(std::string key, bool value) { remote_[std::move(key)] = value; }

  // --- EventAnalytics
  DependencyStatus CheckDependencies() override;
  bool LogEvent(std::string_view name) override;
  bool LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
  bool SetUserProperty(std::string_view name, std::string_view value) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  bool SetDefaults(std::span<const RemoteBoolDefault> defaults) override;
  bool Fetch(std::chrono::seconds cacheExpiration) override;
  bool Activate() override;
  bool GetBool(std::string_view key) override;

  // --- DesignAnalytics
  bool Initialize() override;
  bool SubscribeToMediationImpressions() override;
  bool DesignEvent(std::string_view name) override;
  bool ProgressionEvent(ProgressionStatus status, std::string_view progression) override;
  bool AdEvent(AdAction action, AdType type, std::string_view network,
               std::string_view placement) override;

  // --- RevenueAttribution
  bool TrackAdRevenue(const AdRevenueRecord& record) override;

  // Shortest decimal text of a number, as the lines show it: 1.5, 0, 0.25.
  static std::string Number(double value);

 private:
  using Values = std::map<std::string, bool, std::less<>>;

  bool Record(Service service, std::string text, std::vector<AnalyticsParameter> parameters = {});

  std::vector<Call> calls_;
  bool failing_ = false;
  DependencyStatus dependencyStatus_ = DependencyStatus::Available;
  bool fetchSucceeds_ = true;
  Values remote_;
  Values defaults_;
  std::optional<Values> fetched_;
  Values active_;
};

}  // namespace qorvan::platform::sdk
