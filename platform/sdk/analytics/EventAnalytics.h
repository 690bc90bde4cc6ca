#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace qorvan::platform::sdk {

// One named value sent with an event: a text or a number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

// A remote configuration switch with the value used until a fetch is activated.
struct RemoteBoolDefault {
  std::string key;
  bool value = false;
};

// Result of the service's start-up check of what it needs on the device.
enum class DependencyStatus { Unchecked, Available, Missing, UpdateRequired, Disabled, Failed };

constexpr std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Unchecked:
      return "Unchecked";
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::Missing:
      return "Missing";
    case DependencyStatus::UpdateRequired:
      return "UpdateRequired";
    case DependencyStatus::Disabled:
      return "Disabled";
    case DependencyStatus::Failed:
      return "Failed";
  }
  return "Unknown";
}

// The first analytics service: named events with optional parameters, user properties, a
// collection switch, and the remote configuration the game reads its one remote switch from.
// Operations that return bool report whether the service accepted the call; callers log a refusal
// and carry on.
class EventAnalytics {
 public:
  // The service's own standard names.
  static constexpr std::string_view kLoginEvent = "login";
  static constexpr std::string_view kAdPersonalizationSignalsProperty =
      "allow_ad_personalization_signals";
  static constexpr std::string_view kSignUpMethodProperty = "sign_up_method";

  virtual ~EventAnalytics() = default;

  virtual DependencyStatus CheckDependencies() = 0;

  virtual bool LogEvent(std::string_view name) = 0;
  virtual bool LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
  virtual bool SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;

  // Remote configuration: defaults, then a fetch (values younger than the cache expiration are
  // reused), then activation makes the fetched values the ones GetBool reads.
  virtual bool SetDefaults(std::span<const RemoteBoolDefault> defaults) = 0;
  virtual bool Fetch(std::chrono::seconds cacheExpiration) = 0;
  virtual bool Activate() = 0;
  // The activated value, else the default, else false.
  virtual bool GetBool(std::string_view key) = 0;
};

}  // namespace qorvan::platform::sdk
