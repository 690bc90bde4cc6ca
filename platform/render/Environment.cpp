#include "platform/render/Environment.h"

#include <cmath>

namespace qorvan::platform::render {

engine::Vec3 Environment::SunFrom(float elevationDegrees, float azimuthDegrees) {
  const float e = glm::radians(elevationDegrees);
  const float a = glm::radians(azimuthDegrees);
  // Towards the sun, then reversed: the way its light travels.
  const engine::Vec3 toSun{std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
  return -glm::normalize(toSun);
}

}  // namespace qorvan::platform::render
