#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/DataError.h"

namespace qorvan {

// Game-wide designer settings from data/settings.json.
class GameSettings {
 public:
  static constexpr std::string_view kFileName = "settings.json";
  static constexpr std::string_view kDefaultPrivacyPolicyUrl = "https://qorvan.game/privacy-policy";

  // The privacy-policy page the settings screen opens; also the key of the privacy flag.
  std::string privacyPolicyUrl{kDefaultPrivacyPolicyUrl};

  static platform::data::DataResult<GameSettings> Load(const std::filesystem::path& file);
  // Parses text as if read from file (named in errors).
  static platform::data::DataResult<GameSettings> Parse(std::string_view text,
                                                        const std::string& file);

  void Apply() const;
};

}  // namespace qorvan
