/*
 * Turns events, user properties and collection changes into JSON objects for one journal, testing
 * the collection flag first where it applies. Remote switches are held by a separate object and do
 * not depend on that flag. The journal and the remote override file share the data folder.
 */
#include "platform/sdk/analytics/LocalEventAnalytics.h"

namespace qorvan::platform::sdk {

LocalEventAnalytics::LocalEventAnalytics(const LocalAnalyticsSettings& settings,
                                         LocalRemoteConfig::Clock clock)
    : journal_({settings.dataDir / kJournalName, settings.journalMaxBytes, settings.sessionId}),
      remoteConfig_(settings.shippedRemoteConfig, settings.dataDir / kRemoteConfigName,
                    std::move(clock)) {}

bool LocalEventAnalytics::LogEvent(std::string_view name) {
  return LogEvent(name, {});
}

bool LocalEventAnalytics::LogEvent(std::string_view name,
                                   std::span<const AnalyticsParameter> parameters) {
  if (!collectionEnabled_) return true;
  // An ordered_json keeps insertion order, so the kind and the name lead the line.
  nlohmann::ordered_json line{{"kind", "event"}, {"name", name}};
  if (!parameters.empty()) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // A name given twice keeps its first position but takes the last value.
    for (const AnalyticsParameter& p : parameters)
      std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    line["parameters"] = std::move(values);
  }
  journal_.Append(line);
  return true;
}

bool LocalEventAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  if (!collectionEnabled_) return true;
  journal_.Append({{"kind", "user_property"}, {"name", name}, {"value", value}});
  return true;
}

void LocalEventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  collectionEnabled_ = enabled;
  // Written even when collection is being turned off, so the journal marks where a gap starts and
  // ends.
  journal_.Append({{"kind", "collection"}, {"enabled", enabled}});
}

}  // namespace qorvan::platform::sdk
