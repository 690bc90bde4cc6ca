#pragma once

#include <algorithm>
#include <cmath>

#include "platform/ui/Rect.h"

namespace qorvan::platform::ui {

// The relative luminance of a colour (sRGB channels 0 to 1), as text contrast is measured.
inline float Luminance(const Color& c) {
  auto channel = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The contrast ratio of two colours, 1 to 21.
inline float ContrastRatio(const Color& a, const Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// White or near-black, whichever reads better on `background` (at least 4.5:1 on any colour).
inline Color ReadableInk(const Color& background) {
  const Color white{1, 1, 1, 1}, ink{0.05f, 0.05f, 0.07f, 1};
  return ContrastRatio(white, background) >= ContrastRatio(ink, background) ? white : ink;
}

}  // namespace qorvan::platform::ui
