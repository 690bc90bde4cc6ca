#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qorvan {

// The connectivity services' designer values, from data/connectivity.json.
struct ConnectivitySettings {
  static constexpr std::string_view kFileName = "connectivity.json";

  std::string pingHost = "8.8.8.8";
  std::string noInternetMessage = "No internet connection. Connect and try again.";
  std::string noInternetButton = "OK";

  struct Result;
  static Result Parse(std::string_view text, const std::string& file);
  // Loads <dataDir>/connectivity.json and installs it; on an error, logs it and keeps the
  // defaults.
  static Result LoadAndInstall(const std::filesystem::path& dataDir);

  static const ConnectivitySettings& Current();
  static void Install(const ConnectivitySettings& settings);
};

struct ConnectivitySettings::Result {
  std::optional<ConnectivitySettings> settings;
  std::string error;  // "<file>: <JSON path>: <what is wrong>"
};

}  // namespace qorvan
