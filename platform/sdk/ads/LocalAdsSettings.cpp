/*
 * Reads the local ad settings from JSON, starting from the defaults and overwriting the values
 * whose keys are present. Load() passes the file's text to Parse(), which checks the "local"
 * section through ReadSource() and ReadNumber(). The first bad value stops the reading; its
 * message gains the file name in Parse(), and the half-filled settings are dropped.
 */
#include "platform/sdk/ads/LocalAdsSettings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qorvan::platform::sdk {

namespace {

using nlohmann::json;

// to_chars gives the shortest exact form, so limits read as "600" or "1e+12" without trailing
// zeros; 32 characters hold any double in that form.
std::string NumberText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Reads an optional number in [low, high] at doc[key]; false with an error otherwise.
template <class T>
bool ReadNumber(const json& doc, const char* key, const std::string& path, double low, double high,
                T& out, std::string& error) {
  auto it = doc.find(key);
  // An absent key counts as success and leaves out at its default.
  if (it == doc.end()) return true;
  const std::string where = path + "/" + key;
  if (!it->is_number()) {
    error = where + ": must be a number";
    return false;
  }
  // The range is checked as a double before the cast, so a value too large for T never reaches it.
  // For an integer T the cast drops the fraction: 40.7 becomes 40.
  const double value = it->get<double>();
  if (value < low || value > high) {
    error = where + ": must be between " + NumberText(low) + " and " + NumberText(high);
    return false;
  }
  out = static_cast<T>(value);
  return true;
}

bool ReadSource(const json& doc, const char* key, LocalAdSourceSettings& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  const std::string path = std::string("/local/") + key;
  if (!it->is_object()) {
    error = path + ": must be an object";
    return false;
  }
  // && stops at the first failure, so error describes that one, as in "/local/network/fillRate:
  // must be between 0 and 1".
  return ReadNumber(*it, "fillRate", path, 0, 1, out.fillRate, error) &&
         ReadNumber(*it, "latencySeconds", path, 0, 600, out.latencySeconds, error) &&
         ReadNumber(*it, "showSeconds", path, 0, 600, out.showSeconds, error) &&
         ReadNumber(*it, "rewardAfterSeconds", path, 0, 600, out.rewardAfterSeconds, error) &&
         ReadNumber(*it, "revenueMicros", path, 0, 1e12, out.revenueMicros, error);
}

}  // namespace

LocalAdsSettings::Result LocalAdsSettings::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, file.string() + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

LocalAdsSettings::Result LocalAdsSettings::Parse(std::string_view text, const std::string& file) {
  // The false turns exceptions off; malformed text comes back as a discarded value instead.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object())
    return {std::nullopt, file + ": must be a JSON object"};
  LocalAdsSettings settings;
  auto local = doc.find("local");
  if (local == doc.end()) return {settings, {}};
  std::string error;
  // The comma expression in the last branch stores the message and yields false. The seed's upper
  // limit is the largest 32-bit unsigned value.
  const bool ok =
      local->is_object()
          ? ReadSource(*local, "network", settings.network, error) &&
                ReadSource(*local, "mediation", settings.mediation, error) &&
                ReadNumber(*local, "pingMilliseconds", "/local", -1, 60000,
                           settings.pingMilliseconds, error) &&
                ReadNumber(*local, "seed", "/local", 0, 4294967295.0, settings.seed, error)
          : (error = "/local: must be an object", false);
  if (!ok) return {std::nullopt, file + ": " + error};
  return {settings, {}};
}

}  // namespace qorvan::platform::sdk
