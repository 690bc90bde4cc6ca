#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/DataError.h"

namespace qorvan {

// The connectivity services' designer values, from data/connectivity.json.
struct ConnectivitySettings {
  static constexpr std::string_view kFileName = "connectivity.json";

  std::string pingHost = "8.8.8.8";
  std::string noInternetMessage = "No internet connection. Connect and try again.";
  std::string noInternetButton = "OK";

  // Every field is optional; a mistake is the error, naming the file and the JSON pointer.
  static platform::data::DataResult<ConnectivitySettings> Parse(std::string_view text,
                                                                const std::string& file);
  static platform::data::DataResult<ConnectivitySettings> Load(const std::filesystem::path& file);

  static const ConnectivitySettings& Current();
  static void Install(const ConnectivitySettings& settings);
};

}  // namespace qorvan
