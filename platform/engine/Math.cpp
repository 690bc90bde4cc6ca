/*
 * Converts between Euler angles and quaternions, builds look rotations and wraps angles, using the
 * axes set in the header. EulerFromQuat undoes the yaw * pitch * roll product of QuatFromEuler,
 * though the angles may come back in another equivalent form.
 */
#include "platform/engine/Math.h"

#include <cmath>

namespace qorvan::platform::engine {
namespace {

float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -30 becomes 330. A tiny negative such as -0.000001 rounds to exactly
  // 360 when added, which the next line brings to 0.
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

}  // namespace

Quat QuatFromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 EulerFromQuat(const Quat& q) {
  // Rotation matrix of yaw * pitch * roll; m(row, col) reads glm's column-major storage.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int row, int col) { return m[col][row]; };
  // Rounding can push the element just past 1, where asin would return NaN.
  const float sinPitch = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw = 0;
  float roll = 0;
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(at(0, 2), at(2, 2));
    roll = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; keep roll at 0.
    yaw = std::atan2(-at(2, 0), at(0, 0));
  }
  return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // The cross product vanishes when up is parallel to forward. Forward (0, 1, 0) with kUp falls
  // back to kForward.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

float WrapAngle(float degrees) {
  // 190 gives 370, then 10, then -170; 180 itself maps to -180.
  float a = std::fmod(degrees + 180.0f, 360.0f);
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

}  // namespace qorvan::platform::engine
