/*
 * Reads the game-wide settings as JSON from a file or a text, with both ways going through one
 * reader that checks the privacy-policy address. The result is either complete settings or an
 * error, and nothing outside it changes until Apply hands the address to PrefsManager.
 */
#include "progress/GameSettings.h"
#include "platform/data/JsonReader.h"

#include "platform/sdk/system/SystemBridge.h"
#include "progress/PrefsManager.h"

namespace qorvan {

using platform::data::DataResult;
using platform::data::JsonReader;

namespace {

DataResult<GameSettings> ReadSettings(const JsonReader& root) {
  GameSettings settings;
  settings.privacyPolicyUrl = root.String("privacyPolicyUrl");
  // The address is handed to the system's web opener, so only a plain web address will do.
  if (root.ok() && !platform::sdk::IsWebAddress(settings.privacyPolicyUrl))
    root.Fail("privacyPolicyUrl", "must be an http:// or https:// address without spaces, got \"" +
                                      settings.privacyPolicyUrl + "\"");
  // Finish comes last, so a failure recorded by the read or the check above is returned instead of
  // the settings.
  if (!root.Finish()) return root.error();
  return settings;
}

}  // namespace

DataResult<GameSettings> GameSettings::Load(const std::filesystem::path& file) {
  return ReadSettings(JsonReader::FromFile(file));
}

DataResult<GameSettings> GameSettings::Parse(std::string_view text, const std::string& file) {
  return ReadSettings(JsonReader::FromText(text, file));
}

void GameSettings::Apply() const {
  PrefsManager::SetPrivacyPolicyUrl(privacyPolicyUrl);
}

}  // namespace qorvan
