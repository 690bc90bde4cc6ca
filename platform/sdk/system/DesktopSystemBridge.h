#pragma once

#include <string>

#include "platform/sdk/system/SystemBridge.h"

namespace qorvan::platform::sdk {

// The desktop's system: web pages open with the desktop's opener (xdg-open), started directly
// with the address as its only argument, never through a shell. Without an opener on the PATH
// the request is logged and refused. A desktop has no Wi-Fi settings screen to open.
class DesktopSystemBridge final : public SystemBridge {
 public:
  // The opener's name, looked up on the PATH; tests may point it elsewhere.
  std::string opener = "xdg-open";

  bool OpenWifiSettings() override;
  bool OpenUrl(std::string_view url) override;

 private:
  std::string FindOpener() const;
};

}  // namespace qorvan::platform::sdk
