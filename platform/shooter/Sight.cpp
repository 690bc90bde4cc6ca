/*
 * Answers sight and obstruction questions with rays against static shapes. Both CanSee forms end
 * in IsObstructed, which like ClosestStaticHit rests on FirstStaticHit, where a negative distance
 * means nothing blocks. The ray tests share one hit buffer, so a result must be used before the
 * next test overwrites it.
 */
#include "platform/shooter/Sight.h"

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/shooter/Actor.h"

namespace qorvan::platform::shooter {

using engine::Vec3;

namespace {

// Shared by every test on the main thread; RaycastAll keeps its capacity.
std::vector<physics::RaycastHit>& HitBuffer() {
  static std::vector<physics::RaycastHit> hits = [] {
    std::vector<physics::RaycastHit> buffer;
    buffer.reserve(64);
    return buffer;
  }();
  return hits;
}

// The distance to the first static hit on the segment beyond minDistance, or a negative number.
float FirstStaticHit(const Vec3& from, const Vec3& to, float minDistance, Vec3* point) {
  if (!engine::Engine::Exists()) return -1;
  const Vec3 delta = to - from;
  const float length = glm::length(delta);
  // Too short a line has no usable direction to divide out, so it counts as open.
  if (!(length > 1e-5f) || !std::isfinite(length)) return -1;
  auto& world = engine::Engine::Current().System<physics::PhysicsWorld>();
  auto& hits = HitBuffer();
  const int count =
      world.RaycastAllStatic(from, delta / length, length, Sight::kObstacleMask, hits);
  for (int i = 0; i < count; ++i) {
    const physics::RaycastHit& hit = hits[static_cast<size_t>(i)];
    if (!hit.shape || hit.distance < minDistance) continue;
    if (point) *point = hit.point;
    return hit.distance;
  }
  return -1;
}

}  // namespace

bool Sight::IsObstructed(const Vec3& from, const Vec3& to, float tolerance) {
  const float distance = FirstStaticHit(from, to, 0, nullptr);
  // With points 10 m apart and a tolerance of 0.3, a wall at 9.8 m does not hide the target but
  // one at 9 m does. A negative tolerance counts as 0.
  return distance >= 0 && distance < glm::distance(from, to) - std::fmax(tolerance, 0.0f);
}

bool Sight::ClosestStaticHit(const Vec3& from, const Vec3& to, float minDistance, Vec3& hit) {
  return FirstStaticHit(from, to, minDistance, &hit) >= 0;
}

bool Sight::CanSee(const Actor& observer, const Vec3& point, float range, float fieldOfView,
                   float tolerance) {
  return CanSee(observer.EyePosition(), observer.Forward(), point, range, fieldOfView, tolerance);
}

bool Sight::CanSee(const Vec3& eye, const Vec3& forward, const Vec3& point, float range,
                   float fieldOfView, float tolerance) {
  const Vec3 delta = point - eye;
  const float distance = glm::length(delta);
  // The range and angle checks go first, so the costlier ray is cast only for points that pass
  // them.
  if (!std::isfinite(distance) || distance > range) return false;
  if (fieldOfView < 360) {
    const Vec3 flat(delta.x, 0, delta.z);
    // A point straight above or below the eye has no horizontal angle, so the field of view cannot
    // rule it out.
    if (glm::length(flat) > 1e-4f) {
      const float off =
          std::fabs(engine::WrapAngle(HorizontalAngle(flat) - HorizontalAngle(forward)));
      if (off > 0.5f * fieldOfView) return false;
    }
  }
  return !IsObstructed(eye, point, tolerance);
}

float Sight::HorizontalAngle(const Vec3& direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

Vec3 Sight::HorizontalVector(float degrees) {
  const float radians = glm::radians(degrees);
  return {std::sin(radians), 0, std::cos(radians)};
}

Vec3 Sight::ClosestPointOnSegment(const Vec3& start, const Vec3& end, const Vec3& point) {
  const Vec3 line = end - start;
  const float length2 = glm::dot(line, line);
  // A segment of no length is its start.
  if (!(length2 > 1e-12f)) return start;
  // The clamp keeps the result between the ends: on a 4 m segment, a point projecting to 6 m gives
  // 1.5, held to 1, the end.
  return start + line * engine::Clamp(glm::dot(point - start, line) / length2, 0.0f, 1.0f);
}

}  // namespace qorvan::platform::shooter
