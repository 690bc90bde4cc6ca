/*
 * Serves boolean switches from two JSON files through three layers of values. Fetch reads both
 * files into fetched_, Activate copies that set into active_, and GetBool looks in active_ before
 * defaults_. Freshly read values therefore stay invisible until Activate is called.
 */
#include "platform/sdk/analytics/LocalRemoteConfig.h"
#include "platform/data/JsonDocument.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace qorvan::platform::sdk {

namespace fs = std::filesystem;
using engine::Log;

LocalRemoteConfig::LocalRemoteConfig(fs::path shippedFile, fs::path overrideFile, Clock clock)
    : shippedFile_(std::move(shippedFile)),
      overrideFile_(std::move(overrideFile)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {}

bool LocalRemoteConfig::SetDefaults(std::span<const RemoteBoolDefault> defaults) {
  for (const RemoteBoolDefault& d : defaults) defaults_[d.key] = d.value;
  return true;
}

// Adds the file's switches to those already in the map, replacing equal keys. The map is left
// untouched unless the result is Read. An object without a single usable switch still counts as
// Read.
LocalRemoteConfig::ReadResult LocalRemoteConfig::ReadFile(const fs::path& file,
                                                          Values& into) const {
  std::error_code error;
  if (file.empty() || !fs::exists(file, error)) return ReadResult::Missing;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("Remote configuration " + file.string() + " could not be opened");
    return ReadResult::Damaged;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto parsed = data::ParseJson(text.str(), file.string());
  // The conditional yields a temporary, which the const reference keeps alive to the end of the
  // function.
  const nlohmann::json& json = parsed ? parsed.value() : nlohmann::json();
  if (!parsed || !json.is_object()) {
    Log::Warning("Remote configuration " + file.string() +
                 " is damaged (expected one JSON object of switches); its values are ignored");
    return ReadResult::Damaged;
  }
  Values values;
  for (const auto& [key, value] : json.items()) {
    if (value.is_boolean())
      values[key] = value.get<bool>();
    else
      Log::Warning("Remote configuration " + file.string() + ": /" + key +
                   " is not true or false; ignored");
  }
  for (auto& [key, value] : values) into[key] = value;
  return ReadResult::Read;
}

bool LocalRemoteConfig::Fetch(std::chrono::seconds cacheExpiration) {
  const auto now = clock_();
  // With an expiration of 60 s, a read 50 s old is reused and one 60 s old is repeated. Zero
  // always reads again.
  if (fetched_ && lastFetch_ && now - *lastFetch_ < cacheExpiration) return true;

  Values values;
  const ReadResult shipped = ReadFile(shippedFile_, values);
  // The override must be read second so that its keys win: shipped A=true, B=true with override
  // B=false gives A=true, B=false.
  const ReadResult local = ReadFile(overrideFile_, values);
  if (shipped != ReadResult::Read && local != ReadResult::Read) {
    if (shipped == ReadResult::Missing && local == ReadResult::Missing)
      Log::Warning("Remote configuration not found (" + shippedFile_.string() + ", " +
                   overrideFile_.string() + "); keeping the defaults");
    else
      Log::Warning("Remote configuration could not be read; keeping the defaults");
    // fetched_ and lastFetch_ keep their earlier state, so a failed read does not start a new
    // cache period.
    return false;
  }
  if (shipped == ReadResult::Missing)
    Log::Warning("Remote configuration " + shippedFile_.string() +
                 " is missing; using only the override");
  // The whole set is replaced, so a switch removed from both files falls back to its default after
  // the next Activate.
  fetched_ = std::move(values);
  lastFetch_ = now;
  return true;
}

bool LocalRemoteConfig::Activate() {
  if (!fetched_) return false;
  active_ = *fetched_;
  return true;
}

bool LocalRemoteConfig::GetBool(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return false;
}

}  // namespace qorvan::platform::sdk
