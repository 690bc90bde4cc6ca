#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qorvan {

// Why data/settings.json could not be used: the file, the JSON path inside it ("" for the whole
// document) and what is wrong there.
struct GameSettingsError {
  std::string file;
  std::string path;
  std::string message;
  std::string Describe() const;
};

struct GameSettingsResult;

// Game-wide designer settings from data/settings.json.
class GameSettings {
 public:
  static constexpr std::string_view kFileName = "settings.json";
  static constexpr std::string_view kDefaultPrivacyPolicyUrl = "https://qorvan.game/privacy-policy";

  // The privacy-policy page the settings screen opens; also the key of the privacy flag.
  std::string privacyPolicyUrl{kDefaultPrivacyPolicyUrl};

  static GameSettingsResult Load(const std::filesystem::path& file);
  // Parses text as if read from file (named in errors).
  static GameSettingsResult Parse(std::string_view text, const std::string& file);
  // Loads <dataDir>/settings.json and hands its values to the game; on an error, logs it and
  // leaves the defaults in place.
  static GameSettingsResult LoadAndApply(const std::filesystem::path& dataDir);

  void Apply() const;
};

struct GameSettingsResult {
  std::optional<GameSettings> settings;
  GameSettingsError error;  // set when settings is empty
  bool ok() const { return settings.has_value(); }
};

}  // namespace qorvan
