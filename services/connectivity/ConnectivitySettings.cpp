/*
 * Reads the connectivity settings from a JSON file and holds the one installed copy that the
 * services use. LoadAndInstall passes the file's text to Parse and installs the result only if all
 * of it is valid; Current then hands it out.
 */
#include "services/connectivity/ConnectivitySettings.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"

namespace qorvan {

namespace {

using nlohmann::json;

ConnectivitySettings& Installed() {
  // Built with the default values on first use, so Current works even before anything is loaded.
  static ConnectivitySettings settings;
  return settings;
}

// A host name or address goes to the resolver as it is: nothing but letters, digits, dots,
// hyphens and colons.
bool IsHost(std::string_view host) {
  if (host.empty() || host.size() > 253 || host.front() == '-') return false;
  // The unsigned type is needed: isalnum is undefined for the negative values a plain char can
  // take.
  for (unsigned char c : host)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') return false;
  return true;
}

}  // namespace

ConnectivitySettings::Result ConnectivitySettings::Parse(std::string_view text,
                                                         const std::string& file) {
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return {std::nullopt, file + ": is not valid JSON"};
  if (!doc.is_object()) return {std::nullopt, file + ": must be a JSON object"};
  // Starting from the defaults makes each key optional: {"noInternetButton": "Retry"} changes the
  // button and nothing else. Unknown keys are ignored.
  ConnectivitySettings s;
  struct Field {
    const char* key;
    std::string* out;
  };
  for (const Field& f :
       {Field{"pingHost", &s.pingHost}, Field{"noInternetMessage", &s.noInternetMessage},
        Field{"noInternetButton", &s.noInternetButton}}) {
    auto it = doc.find(f.key);
    if (it == doc.end()) continue;
    // A key that is present must hold a string; even null refuses the whole file.
    if (!it->is_string()) return {std::nullopt, file + ": /" + f.key + ": must be a string"};
    *f.out = it->get<std::string>();
  }
  if (!IsHost(s.pingHost))
    return {std::nullopt,
            file + ": /pingHost: must be a host name or an IP address, got \"" + s.pingHost + "\""};
  return {s, ""};
}

ConnectivitySettings::Result ConnectivitySettings::LoadAndInstall(
    const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / kFileName;
  std::ifstream in(file, std::ios::binary);
  Result result;
  if (!in) {
    result.error = file.string() + ": cannot be read";
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    result = Parse(text.str(), file.string());
  }
  // A failed parse leaves the installed settings untouched, so no half-read file takes effect.
  if (result.settings) {
    Install(*result.settings);
  } else {
    platform::engine::Log::Error("Connectivity settings: " + result.error +
                                 "; using the default settings");
  }
  return result;
}

const ConnectivitySettings& ConnectivitySettings::Current() {
  // This refers to the installed object itself, so a later Install changes what a holder of the
  // reference sees.
  return Installed();
}

void ConnectivitySettings::Install(const ConnectivitySettings& settings) {
  Installed() = settings;
}

}  // namespace qorvan
