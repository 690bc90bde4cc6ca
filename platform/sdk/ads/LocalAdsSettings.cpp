/*
 * Turns the optional "local" section into settings, field by field, starting from the defaults so
 * that whatever the section leaves out keeps its default.
 */
#include "platform/sdk/ads/LocalAdsSettings.h"

namespace qorvan::platform::sdk {

namespace {

// The defaults arrive by value in s, so a missing source returns them unchanged.
LocalAdSourceSettings ReadSource(const data::JsonReader& local, std::string_view key,
                                 LocalAdSourceSettings s) {
  if (!local.Has(key)) return s;
  const data::JsonReader r = local.Field(key);
  s.fillRate = r.NumberIn("fillRate", 0, 1, s.fillRate);
  s.latencySeconds = r.NumberIn("latencySeconds", 0, 600, s.latencySeconds);
  s.showSeconds = r.NumberIn("showSeconds", 0, 600, s.showSeconds);
  s.rewardAfterSeconds = r.NumberIn("rewardAfterSeconds", 0, 600, s.rewardAfterSeconds);
  // Doubles hold whole numbers up to 1e12 exactly, so the default survives the round trip; a
  // fraction is cut off, 2500.7 becoming 2500.
  s.revenueMicros = static_cast<std::int64_t>(
      r.NumberIn("revenueMicros", 0, 1e12, static_cast<double>(s.revenueMicros)));
  return s;
}

}  // namespace

LocalAdsSettings LocalAdsSettings::Read(const data::JsonReader& ads) {
  LocalAdsSettings s;
  if (!ads.Has("local")) return s;
  const data::JsonReader local = ads.Field("local");
  s.network = ReadSource(local, "network", s.network);
  s.mediation = ReadSource(local, "mediation", s.mediation);
  // The range starts at -1 so that the file can ask for no answer.
  s.pingMilliseconds = local.IntIn("pingMilliseconds", -1, 60000, s.pingMilliseconds);
  s.seed = static_cast<std::uint32_t>(local.NumberIn("seed", 0, 4294967295.0, s.seed));
  return s;
}

}  // namespace qorvan::platform::sdk
