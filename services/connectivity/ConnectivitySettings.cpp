/*
 * Reads the connectivity values from JSON text or a file through one shared reader, and holds the
 * copy that the rest of the program uses. Parsing does not change that copy; a caller has to pass
 * the result to Install.
 */
#include "services/connectivity/ConnectivitySettings.h"

#include <cctype>

#include "platform/data/JsonReader.h"

namespace qorvan {

namespace {

ConnectivitySettings& Installed() {
  // Built on first use with the member defaults, so Current() works before any Install.
  static ConnectivitySettings settings;
  return settings;
}

// A host name or address goes to the resolver as it is: nothing but letters, digits, dots,
// hyphens and colons.
bool IsHost(std::string_view host) {
  if (host.empty() || host.size() > 253 || host.front() == '-') return false;
  for (unsigned char c : host)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') return false;
  return true;
}

}  // namespace

namespace {

platform::data::DataResult<ConnectivitySettings> ReadConnectivity(
    const platform::data::JsonReader& root) {
  ConnectivitySettings s;
  // The default already in the field is passed as the fallback for a missing key.
  s.pingHost = root.String("pingHost", s.pingHost);
  s.noInternetMessage = root.String("noInternetMessage", s.noInternetMessage);
  s.noInternetButton = root.String("noInternetButton", s.noInternetButton);
  // Skipped after an earlier error. "my host" fails here because of its space.
  if (root.ok() && !IsHost(s.pingHost))
    root.Fail("pingHost", "must be a host name or an IP address, got \"" + s.pingHost + "\"");
  if (!root.Finish()) return root.error();
  return s;
}

}  // namespace

platform::data::DataResult<ConnectivitySettings> ConnectivitySettings::Parse(
    std::string_view text, const std::string& file) {
  return ReadConnectivity(platform::data::JsonReader::FromText(text, file));
}

platform::data::DataResult<ConnectivitySettings> ConnectivitySettings::Load(
    const std::filesystem::path& file) {
  return ReadConnectivity(platform::data::JsonReader::FromFile(file));
}

const ConnectivitySettings& ConnectivitySettings::Current() {
  return Installed();
}

void ConnectivitySettings::Install(const ConnectivitySettings& settings) {
  // Assigns in place, so references from Current() stay valid and show the new values.
  Installed() = settings;
}

}  // namespace qorvan
