#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvan::platform::sdk {

// A plain http:// or https:// address with something after the scheme and no spaces or control
// characters: the only kind handed to a system opener.
inline bool IsWebAddress(std::string_view url) {
  const bool scheme = url.starts_with("https://") || url.starts_with("http://");
  if (!scheme || url.size() <= url.find("//") + 2) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

// The phone's own screens and apps, reached through the operating system.
class SystemBridge {
 public:
  virtual ~SystemBridge() = default;
  // Each returns false (and logs why) when the system could not do it.
  virtual bool OpenWifiSettings() = 0;
  // Only http:// and https:// addresses are handed on.
  virtual bool OpenUrl(std::string_view url) = 0;
};

// A test stand-in: records every request; `succeeds` is what each one returns.
class RecordingSystemBridge final : public SystemBridge {
 public:
  bool succeeds = true;
  int wifiSettingsOpened = 0;
  std::vector<std::string> urlsOpened;
  bool OpenWifiSettings() override {
    ++wifiSettingsOpened;
    return succeeds;
  }
  bool OpenUrl(std::string_view url) override {
    urlsOpened.emplace_back(url);
    return succeeds;
  }
};

}  // namespace qorvan::platform::sdk
