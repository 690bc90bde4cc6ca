#include "platform/window/RenderQuality.h"

#include <algorithm>

namespace qorvan::platform::window {

RenderQuality RenderQuality::ForLevel(int level) {
  static constexpr RenderQuality kLevels[] = {
      {0, 0, 0, 1, 48, 0.5f, 140},       // Low: flat light, a short view
      {1024, 35, 0, 2, 96, 0.75f, 220},  // Med
      {2048, 55, 4, 3, 192, 1, 320},     // High
      {4096, 80, 8, 4, 256, 1, 450},     // Ultra
  };
  return kLevels[std::clamp(level, 0, 3)];
}

}  // namespace qorvan::platform::window
