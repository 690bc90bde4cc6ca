#pragma once

#include "platform/sdk/analytics/EventAnalytics.h"
#include "platform/sdk/analytics/JsonLinesJournal.h"
#include "platform/sdk/analytics/LocalAnalyticsSettings.h"
#include "platform/sdk/analytics/LocalRemoteConfig.h"

namespace qorvan::platform::sdk {

// The first analytics service on this machine: events and user properties go to
// "analytics_events.jsonl" in the data folder; remote configuration comes from the shipped
// remote_config.json, overridden by one in the data folder. While collection is off, events and
// user properties are accepted and not kept.
class LocalEventAnalytics final : public EventAnalytics {
 public:
  static constexpr const char* kJournalName = "analytics_events.jsonl";
  static constexpr const char* kRemoteConfigName = "remote_config.json";

  explicit LocalEventAnalytics(const LocalAnalyticsSettings& settings,
                               LocalRemoteConfig::Clock clock = {});

  DependencyStatus CheckDependencies() override { return DependencyStatus::Available; }

  bool LogEvent(std::string_view name) override;
  bool LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
  bool SetUserProperty(std::string_view name, std::string_view value) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;

  bool SetDefaults(std::span<const RemoteBoolDefault> defaults) override {
    return remoteConfig_.SetDefaults(defaults);
  }
  bool Fetch(std::chrono::seconds cacheExpiration) override {
    return remoteConfig_.Fetch(cacheExpiration);
  }
  bool Activate() override { return remoteConfig_.Activate(); }
  bool GetBool(std::string_view key) override { return remoteConfig_.GetBool(key); }

  const JsonLinesJournal& journal() const { return journal_; }

 private:
  JsonLinesJournal journal_;
  LocalRemoteConfig remoteConfig_;
  bool collectionEnabled_ = true;
};

}  // namespace qorvan::platform::sdk
