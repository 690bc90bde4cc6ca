#pragma once

#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/physics/Layers.h"

namespace qorvan::platform::shooter {

class Actor;

// Sight and obstruction tests on the physics world. Only level geometry (static shapes) blocks a
// line: characters and props that move never hide anyone. The tests allocate nothing once warm.
class Sight {
 public:
  // The layers whose static shapes block sight and fire.
  static constexpr uint32_t kObstacleMask = physics::kDefaultRaycastLayers;

  // True when level geometry lies on the line from `from` to `to`, not counting what lies within
  // tolerance metres of `to` (so a target standing against a wall is not hidden by that wall).
  static bool IsObstructed(const engine::Vec3& from, const engine::Vec3& to, float tolerance);
  // The first point where level geometry blocks the line, counted only from minDistance on; false
  // when nothing does.
  static bool ClosestStaticHit(const engine::Vec3& from, const engine::Vec3& to, float minDistance,
                               engine::Vec3& hit);
  // Whether observer's eyes reach point: within range metres, within its fieldOfView (degrees,
  // about its facing on the ground plane; 360 and more sees all round) and not obstructed.
  static bool CanSee(const Actor& observer, const engine::Vec3& point, float range,
                     float fieldOfView, float tolerance);
  // The same from eyes facing forward.
  static bool CanSee(const engine::Vec3& eye, const engine::Vec3& forward,
                     const engine::Vec3& point, float range, float fieldOfView, float tolerance);

  // Degrees about the vertical axis: 0 along +z, 90 along +x.
  static float HorizontalAngle(const engine::Vec3& direction);
  // The unit vector (sin a, 0, cos a) of an angle in degrees.
  static engine::Vec3 HorizontalVector(float degrees);
  // The point of the segment from start to end nearest to point.
  static engine::Vec3 ClosestPointOnSegment(const engine::Vec3& start, const engine::Vec3& end,
                                            const engine::Vec3& point);
};

}  // namespace qorvan::platform::shooter
