/*
 * Forwards each query to the PhysicsWorld of the current engine and keeps no state of its own.
 * Arguments and result buffers pass straight through, so argument checks, syncing and the order of
 * results all come from the world.
 */
#pragma once

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace qorvan::platform::physics {

// The queries of the running engine's physics world, for code that does not keep the world at
// hand. The rules are those of PhysicsWorld.
class Physics {
 public:
  static constexpr float kInfinity = PhysicsWorld::kInfinity;

  // Looked up again on each call, so no reference to a world is held here after the current engine
  // changes.
  static PhysicsWorld& World() { return engine::Engine::Current().System<PhysicsWorld>(); }

  static bool Raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                      uint32_t mask, RaycastHit& hit, bool hitTriggers = false) {
    return World().Raycast(origin, direction, maxDistance, mask, hit, hitTriggers);
  }
  // The world clears the buffer first, so hits from several calls cannot be gathered in one
  // vector.
  static int RaycastAll(const engine::Vec3& origin, const engine::Vec3& direction,
                        float maxDistance, uint32_t mask, std::vector<RaycastHit>& hits,
                        bool hitTriggers = false) {
    return World().RaycastAll(origin, direction, maxDistance, mask, hits, hitTriggers);
  }
  static bool Linecast(const engine::Vec3& from, const engine::Vec3& to, uint32_t mask,
                       bool hitTriggers = false) {
    return World().Linecast(from, to, mask, hitTriggers);
  }
  static bool Linecast(const engine::Vec3& from, const engine::Vec3& to, uint32_t mask,
                       RaycastHit& hit, bool hitTriggers = false) {
    return World().Linecast(from, to, mask, hit, hitTriggers);
  }
  static int OverlapSphere(const engine::Vec3& center, float radius, uint32_t mask,
                           bool includeTriggers, std::vector<Shape*>& out) {
    return World().OverlapSphere(center, radius, mask, includeTriggers, out);
  }
  // Builds a new vector on each call; code that asks often can reuse a buffer with the other
  // overload.
  static std::vector<Shape*> OverlapSphere(const engine::Vec3& center, float radius, uint32_t mask,
                                           bool includeTriggers) {
    return World().OverlapSphere(center, radius, mask, includeTriggers);
  }
  // The shape is not const because the world syncs it first, which can create or update its
  // collision body.
  static engine::Vec3 ClosestPoint(Shape& shape, const engine::Vec3& point) {
    return World().ClosestPoint(shape, point);
  }
  static Aabb Bounds(Shape& shape) { return World().Bounds(shape); }
};

}  // namespace qorvan::platform::physics
