#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qorvan::platform::engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// World axes: +X right, +Y up, +Z forward. A positive pitch (X) looks down, a positive yaw (Y)
// turns right; Euler angles apply roll (Z) first, then pitch, then yaw.
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr float kPi = 3.14159265358979f;

// Degrees, in the order (pitch, yaw, roll).
Quat QuatFromEuler(const Vec3& degrees);
// Each angle in [0, 360).
Vec3 EulerFromQuat(const Quat& q);

// A rotation whose forward axis is `forward` and whose up axis leans toward `up`.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

// Angle in [-180, 180) equivalent to `degrees`.
float WrapAngle(float degrees);

// Clamps without the ordering precondition of std::clamp: reversed bounds, as recoil terms can
// hand over, give min when value is below it and max when above.
inline float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// All three components are finite numbers (no NaN, no infinity).
inline bool IsFinite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace qorvan::platform::engine
