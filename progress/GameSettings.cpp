/*
 * Turns the settings JSON into a GameSettings value and hands its privacy-policy address to
 * PrefsManager. LoadAndApply runs the chain: Load reads the file, Parse checks the text, and Apply
 * passes the address on. A failure to read or parse travels back as a result with no settings and
 * a filled error, and the defaults are applied instead.
 */
#include "progress/GameSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/sdk/system/SystemBridge.h"
#include "progress/PrefsManager.h"

namespace qorvan {
namespace {

using nlohmann::json;

// Leaves settings empty, which is what makes ok() false for the caller.
GameSettingsResult Fail(const std::string& file, std::string path, std::string message) {
  return {std::nullopt, {file, std::move(path), std::move(message)}};
}

}  // namespace

std::string GameSettingsError::Describe() const {
  return file + ": " + (path.empty() ? "" : path + ": ") + message;
}

GameSettingsResult GameSettings::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(file.string(), "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

GameSettingsResult GameSettings::Parse(std::string_view text, const std::string& file) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    // The library's text carries the line and column; drop its "[json.exception...] " tag.
    std::string what = e.what();
    if (size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
    return Fail(file, "", "is not valid JSON (" + what + ")");
  }
  // Valid JSON can also be a bare list or number, which has no named members, so that is reported
  // against the whole document.
  if (!doc.is_object()) return Fail(file, "", "must be a JSON object");

  GameSettings settings;
  auto url = doc.find("privacyPolicyUrl");
  if (url == doc.end()) return Fail(file, "/privacyPolicyUrl", "is missing");
  if (!url->is_string()) return Fail(file, "/privacyPolicyUrl", "must be a string");
  const auto& address = url->get_ref<const std::string&>();
  // The address is handed to the system's web opener, so only a plain web address will do.
  if (!platform::sdk::IsWebAddress(address)) {
    return Fail(file, "/privacyPolicyUrl",
                "must be an http:// or https:// address without spaces, got \"" + address + "\"");
  }
  settings.privacyPolicyUrl = address;
  return {settings, {}};
}

GameSettingsResult GameSettings::LoadAndApply(const std::filesystem::path& dataDir) {
  GameSettingsResult result = Load(dataDir / kFileName);
  if (result.ok()) {
    result.settings->Apply();
  } else {
    platform::engine::Log::Error("Game settings: " + result.error.Describe() +
                                 "; using the default settings");
    // A default-constructed GameSettings carries kDefaultPrivacyPolicyUrl, so PrefsManager
    // receives an address on this branch too.
    GameSettings{}.Apply();
  }
  // The failed result is still returned, so the caller can tell that the defaults are in use.
  return result;
}

void GameSettings::Apply() const {
  PrefsManager::SetPrivacyPolicyUrl(privacyPolicyUrl);
}

}  // namespace qorvan
