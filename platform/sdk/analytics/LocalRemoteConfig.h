#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/sdk/analytics/EventAnalytics.h"

namespace qorvan::platform::sdk {

// Remote configuration served from files on this machine: the shipped file (the game's data
// folder) overlaid by an optional override in the player's data folder. Both hold one JSON object
// of switches, {"IsAppOpen": true}. A missing or damaged file leaves its switches at their
// defaults and the log says why.
class LocalRemoteConfig {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // An empty clock means the steady clock.
  LocalRemoteConfig(std::filesystem::path shippedFile, std::filesystem::path overrideFile,
                    Clock clock = {});

  bool SetDefaults(std::span<const RemoteBoolDefault> defaults);
  // Reads the files again unless the last good read is younger than the cache expiration. False
  // when neither file could be read.
  bool Fetch(std::chrono::seconds cacheExpiration);
  // False when nothing was fetched yet.
  bool Activate();
  bool GetBool(std::string_view key) const;

 private:
  using Values = std::map<std::string, bool, std::less<>>;
  enum class ReadResult { Read, Missing, Damaged };

  ReadResult ReadFile(const std::filesystem::path& file, Values& into) const;

  std::filesystem::path shippedFile_;
  std::filesystem::path overrideFile_;
  Clock clock_;
  Values defaults_;
  std::optional<Values> fetched_;
  std::optional<std::chrono::steady_clock::time_point> lastFetch_;
  Values active_;
};

}  // namespace qorvan::platform::sdk
