#pragma once

#include "platform/engine/Math.h"

namespace qorvan {

// A position with a heading, as designers write it: yaw and pitch in degrees.
struct Pose {
  platform::engine::Vec3 position{0};
  float yaw = 0;
  float pitch = 0;
};

}  // namespace qorvan
