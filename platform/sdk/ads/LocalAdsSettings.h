#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/JsonReader.h"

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

  // Reads the optional "local" section of the document `ads` reads (errors go to the reader).
  static LocalAdsSettings Read(const data::JsonReader& ads);
};

}  // namespace qorvan::platform::sdk
