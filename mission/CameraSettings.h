#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace qorvan {

// The designed orbit values and cover sides, one entry per camera phase.
struct CameraPhaseValue {
  std::vector<float> horizonTalValues;
  std::vector<float> verticalValues;
  std::vector<bool> isStandingLeft;
  std::vector<bool> isStandingRight;
};

// One level's camera design.
struct CameraSettings {
  CameraPhaseValue camPosValue;
  // Kept with the design; the camera tuning does not use them.
  std::vector<float> minimumClampAngle, maximumClampAngle, minimumClampAngleV, maximumClampAngleV;
  // The offset of the camera's current state, one per camera phase.
  std::vector<platform::engine::Vec3> cameraStateValues;
};

}  // namespace qorvan
