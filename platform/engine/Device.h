#pragma once

#include <string>
#include <vector>

namespace qorvan::platform::engine {

struct ScreenInfo {
  int width = 1280;
  int height = 720;
  float dpi = 160;
  // Pixels at the bottom and top edges that something over the game covers (a banner): root
  // canvases keep clear of them, so no control sits under it.
  float bottomInset = 0;
  float topInset = 0;
};

struct DeviceInfo {
  std::string operatingSystem = "Linux";
  int systemMemoryMegabytes = 4096;
  std::string platform = "Desktop";
};

// Graphics quality levels by index; the window maps them to drawing settings.
struct QualitySettings {
  std::vector<std::string> names{"Low", "Med", "High", "Ultra"};
  int level = 3;
  void SetLevel(int index);  // clamped to the known levels
};

}  // namespace qorvan::platform::engine
