#pragma once

#include "platform/engine/Component.h"

namespace qorvan::platform::render {

// A full-screen blur of fast motion, drawn by the window while enabled (usually on the camera).
class MotionBlur : public engine::Component {
 public:
  MotionBlur() = default;
  explicit MotionBlur(float blurIntensity) : intensity(blurIntensity) {}

  float intensity = 0.5f;  // 0 to 1; the window clamps
};

}  // namespace qorvan::platform::render
