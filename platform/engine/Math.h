#pragma once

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

// Degrees, in the order (pitch, yaw, roll).
Quat QuatFromEuler(const Vec3& degrees);
// Each angle in [0, 360).
Vec3 EulerFromQuat(const Quat& q);

// A rotation whose forward axis is `forward` and whose up axis leans toward `up`.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

// Angle in [-180, 180) equivalent to `degrees`.
float WrapAngle(float degrees);

}  // namespace qorvan::platform::engine
