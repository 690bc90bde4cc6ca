/*
 * Writes each service call as text into one shared list and answers from what the test has set.
 * The service methods build their text and pass it to Record, whose result says whether the call
 * was accepted. Remote values move in steps: SetRemoteValue changes the server side, Fetch copies
 * it aside, Activate makes that copy current, and GetBool reads it before the defaults. Clearing
 * the list leaves these values and the failure settings as they were.
 */
#include "platform/sdk/analytics/RecordingAnalytics.h"

#include <charconv>

namespace qorvan::platform::sdk {

namespace {

std::string_view ServiceName(RecordingAnalytics::Service service) {
  switch (service) {
    case RecordingAnalytics::Service::Events:
      return "events";
    case RecordingAnalytics::Service::Design:
      return "design";
    case RecordingAnalytics::Service::Attribution:
      return "attribution";
  }
  // Reached only by a value outside the enum; a new service needs its own case above, or its lines
  // start with "unknown".
  return "unknown";
}

std::string Bool(bool value) {
  return value ? "true" : "false";
}

}  // namespace

std::string RecordingAnalytics::Number(double value) {
  // The shortest form of a double that reads back exactly takes at most 24 characters, so 32 leave
  // room. to_chars adds no terminator, hence the string is built up to result.ptr.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string RecordingAnalytics::Call::Line() const {
  std::string line(ServiceName(service));
  line += '.';
  line += text;
  return line;
}

std::vector<std::string> RecordingAnalytics::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(calls_.size());
  for (const Call& c : calls_) lines.push_back(c.Line());
  return lines;
}

// Keeps the order of the calls within the chosen service, but not their position among calls to
// the others.
std::vector<std::string> RecordingAnalytics::Lines(Service service) const {
  std::vector<std::string> lines;
  for (const Call& c : calls_)
    if (c.service == service) lines.push_back(c.Line());
  return lines;
}

// Stores the call before answering, so refused calls appear in the list too, with accepted set to
// false.
bool RecordingAnalytics::Record(Service service, std::string text,
                                std::vector<AnalyticsParameter> parameters) {
  calls_.push_back({service, std::move(text), std::move(parameters), !failing_});
  return !failing_;
}

// --- EventAnalytics

DependencyStatus RecordingAnalytics::CheckDependencies() {
  Record(Service::Events, "CheckDependencies");
  // Failing mode takes precedence over the status set by the test.
  return failing_ ? DependencyStatus::Failed : dependencyStatus_;
}

bool RecordingAnalytics::LogEvent(std::string_view name) {
  return Record(Service::Events, "LogEvent " + std::string(name));
}

bool RecordingAnalytics::LogEvent(std::string_view name,
                                  std::span<const AnalyticsParameter> parameters) {
  std::string text = "LogEvent " + std::string(name) + " {";
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) text += ", ";
    text += parameters[i].name + "=";
    // A value that is not a string must be a double; std::get throws std::bad_variant_access for
    // another alternative.
    if (const auto* s = std::get_if<std::string>(&parameters[i].value))
      text += *s;
    else
      text += Number(std::get<double>(parameters[i].value));
  }
  text += "}";
  // The parameters are also kept in typed form beside the text, so a test can compare values
  // without parsing the line.
  return Record(Service::Events, std::move(text), {parameters.begin(), parameters.end()});
}

bool RecordingAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  return Record(Service::Events, "SetUserProperty " + std::string(name) + "=" + std::string(value));
}

void RecordingAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  Record(Service::Events, "SetAnalyticsCollectionEnabled " + Bool(enabled));
}

bool RecordingAnalytics::SetDefaults(std::span<const RemoteBoolDefault> defaults) {
  std::string text = "SetDefaults {";
  for (size_t i = 0; i < defaults.size(); ++i) {
    if (i > 0) text += ", ";
    text += defaults[i].key + "=" + Bool(defaults[i].value);
  }
  text += "}";
  // A refused call leaves the defaults untouched. When accepted, keys not named here keep their
  // earlier default, and a repeated key takes its last value.
  if (!Record(Service::Events, std::move(text))) return false;
  for (const RemoteBoolDefault& d : defaults) defaults_[d.key] = d.value;
  return true;
}

bool RecordingAnalytics::Fetch(std::chrono::seconds cacheExpiration) {
  // Record comes first so that the call is listed even when the fetch is set to fail. In that case
  // the entry still says accepted, though Fetch returns false.
  if (!Record(Service::Events, "Fetch " + std::to_string(cacheExpiration.count())) ||
      !fetchSucceeds_)
    return false;
  // A snapshot: a remote value set after this point is not seen until the next successful fetch,
  // and not by GetBool until the next Activate.
  fetched_ = remote_;
  return true;
}

bool RecordingAnalytics::Activate() {
  // Activating before a successful fetch is listed but returns false and leaves the active values
  // alone.
  if (!Record(Service::Events, "Activate") || !fetched_) return false;
  active_ = *fetched_;
  return true;
}

bool RecordingAnalytics::GetBool(std::string_view key) {
  Record(Service::Events, "GetBool " + std::string(key));
  // An active value hides the default even when it is false; a key in neither map reads as false.
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return false;
}

// --- DesignAnalytics

bool RecordingAnalytics::Initialize() {
  return Record(Service::Design, "Initialize");
}

bool RecordingAnalytics::SubscribeToMediationImpressions() {
  return Record(Service::Design, "SubscribeToMediationImpressions");
}

bool RecordingAnalytics::DesignEvent(std::string_view name) {
  return Record(Service::Design, "DesignEvent " + std::string(name));
}

bool RecordingAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view progression) {
  // The status appears as its enum number, so renumbering ProgressionStatus changes the lines that
  // tests compare.
  return Record(Service::Design, "ProgressionEvent " + std::to_string(static_cast<int>(status)) +
                                     " " + std::string(progression));
}

bool RecordingAnalytics::AdEvent(AdAction action, AdType type, std::string_view network,
                                 std::string_view placement) {
  // The parts are joined by single spaces without quotes, so an empty network shows as two spaces
  // in a row before the placement.
  return Record(Service::Design, "AdEvent " + std::string(ToString(action)) + " " +
                                     std::string(ToString(type)) + " " + std::string(network) +
                                     " " + std::string(placement));
}

// --- RevenueAttribution

bool RecordingAnalytics::TrackAdRevenue(const AdRevenueRecord& record) {
  return Record(Service::Attribution,
                "TrackAdRevenue {source=" + record.source + ", amount=" + Number(record.amount) +
                    ", currency=" + record.currency + ", network=" + record.network +
                    ", unit=" + record.unit + "}");
}

}  // namespace qorvan::platform::sdk
