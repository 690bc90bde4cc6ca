#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qorvan::platform::sdk {

// How one local ad source behaves: the share of loads that bring an ad, how long an answer takes
// and how long an ad stays on screen, all in real seconds.
struct LocalAdSourceSettings {
  double fillRate = 1;
  double latencySeconds = 1;
  double showSeconds = 5;
  double rewardAfterSeconds = 3;  // a rewarded ad closed earlier earns nothing
  std::int64_t revenueMicros = 2500;
};

// The "local" section of data/ads.json: test ads on this machine.
struct LocalAdsSettings {
  LocalAdSourceSettings network;
  LocalAdSourceSettings mediation;
  int pingMilliseconds = 40;  // what the local ping answers; below 0: no answer
  std::uint32_t seed = 1;     // fill decisions are repeatable from run to run

  struct Result;
  static Result Load(const std::filesystem::path& file);
  // Parses text as if read from file (named in errors).
  static Result Parse(std::string_view text, const std::string& file);
};

struct LocalAdsSettings::Result {
  std::optional<LocalAdsSettings> settings;
  std::string error;  // "<file>: <JSON path>: <what is wrong>" when settings is empty
};

}  // namespace qorvan::platform::sdk
