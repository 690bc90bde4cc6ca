#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Shape.h"

namespace qorvan::platform::physics {

struct RaycastHit {
  Shape* shape = nullptr;
  engine::GameObject* object = nullptr;  // the shape's object: its tag and layer
  engine::Vec3 point{0};
  engine::Vec3 normal{0};  // the surface's outward normal at the point
  float distance = 0;      // from the ray's origin
};

// An axis-aligned box in world space.
struct Aabb {
  engine::Vec3 min{0};
  engine::Vec3 max{0};
  engine::Vec3 center() const { return 0.5f * (min + max); }
  engine::Vec3 size() const { return max - min; }
};

// The collision world: every live shape, kept in step with its transform, and the queries on
// them. Reach it with Engine::Current().System<PhysicsWorld>(), or through the Physics facade.
//
// Rules every query follows:
//  - moving shapes (those not marked static) are brought up to date with their transforms
//    first: a compare each, and real work only for those that moved. Static shapes are level
//    geometry: they are brought up to date at the start of every frame, or by SyncTransforms()
//    for code that moves one and queries it within the same frame;
//  - only live shapes on a layer in the mask are seen; triggers only when the query asks;
//  - a ray that starts inside a shape does not hit that shape;
//  - a NaN or zero direction, a negative, zero or NaN length or radius finds nothing;
//  - results go into the caller's buffers, which keep their capacity: no allocation once warm.
class PhysicsWorld : public engine::EngineSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The nearest hit along the ray within maxDistance (which may be kInfinity).
  bool Raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
               uint32_t mask, RaycastHit& hit, bool hitTriggers = false);
  // Every hit along the ray, nearest first. Returns the count.
  int RaycastAll(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                 uint32_t mask, std::vector<RaycastHit>& hits, bool hitTriggers = false);
  // RaycastAll over static solid shapes only: what level geometry lies on a line of sight. The
  // moving characters' shapes are left out before their costly narrow tests.
  int RaycastAllStatic(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                       uint32_t mask, std::vector<RaycastHit>& hits);
  // Whether anything lies on the segment; the second form also gives the hit nearest to `from`.
  bool Linecast(const engine::Vec3& from, const engine::Vec3& to, uint32_t mask,
                bool hitTriggers = false);
  bool Linecast(const engine::Vec3& from, const engine::Vec3& to, uint32_t mask, RaycastHit& hit,
                bool hitTriggers = false);

  // Shapes touching or inside the sphere, in creation order. Returns the count.
  int OverlapSphere(const engine::Vec3& center, float radius, uint32_t mask, bool includeTriggers,
                    std::vector<Shape*>& out);
  std::vector<Shape*> OverlapSphere(const engine::Vec3& center, float radius, uint32_t mask,
                                    bool includeTriggers);

  // Spheres of `radius` at `count` points along the segment from `from` (unit `direction`), the
  // k-th at from + direction * (length * k / count), tested nearest first with one broad-phase
  // query for them all. The first shape (in creation order) that one touches and `accept` takes
  // goes into `shape`, and its sphere's number k is returned; 0 when none. The same answer as
  // OverlapSphere at each point in turn, for a fraction of the cost.
  template <class Accept>
  int FirstOverlapAlong(const engine::Vec3& from, const engine::Vec3& direction, float length,
                        int count, float radius, uint32_t mask, Accept&& accept, Shape*& shape) {
    if (!BeginOverlapAlong(from, direction, length, count, radius, mask)) return 0;
    for (int k = 1; k <= count; ++k)
      for (ShapeBody* body : sweepCandidates_)
        if (OverlapsSample(*body, from, direction, length, k, count, radius) &&
            accept(BodyOwner(*body))) {
          shape = &BodyOwner(*body);
          return k;
        }
    return 0;
  }

  // The point of the shape nearest to `point`; the point itself when it is inside. Works on any
  // shape, live or not. A non-finite point or pose gives the point back.
  engine::Vec3 ClosestPoint(Shape& shape, const engine::Vec3& point);
  // The shape's world bounds; a shape whose pose is not finite gives an empty box at its origin.
  Aabb Bounds(Shape& shape);

  // Brings every live shape, static ones too, in line with its transform.
  void SyncTransforms();
  int shapeCount() const { return static_cast<int>(shapes_.size()); }

  void OnFrameBegin() override;
  void OnPhysicsStep(float seconds) override;

 private:
  friend class Shape;
  struct Bullet;

  void Add(Shape& shape);
  void Remove(Shape& shape);
  // The candidates of FirstOverlapAlong, seen by the mask and in creation order, into
  // sweepCandidates_; false when the query can find nothing.
  bool BeginOverlapAlong(const engine::Vec3& from, const engine::Vec3& direction, float length,
                         int count, float radius, uint32_t mask);
  bool OverlapsSample(ShapeBody& body, const engine::Vec3& from, const engine::Vec3& direction,
                      float length, int k, int count, float radius);
  // Whether a sphere touches the body, as OverlapSphere decides it after the broad phase.
  bool Touches(ShapeBody& body, const engine::Vec3& center, float radius);
  static Shape& BodyOwner(ShapeBody& body);

  // Brings one shape's collision copy up to date; makes it on first use.
  ShapeBody& Sync(Shape& shape);
  // While no transform has changed since the last sync, a query only checks each moving shape's
  // own fields instead of walking its parent chain again.
  void SyncMoving(bool always = false);
  int CollectRayHits(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                     uint32_t mask, std::vector<RaycastHit>& hits, bool hitTriggers,
                     bool staticOnly);
  // Clips the ray to the bounds of everything in the world; false when it misses them all.
  bool ClipRay(const engine::Vec3& origin, const engine::Vec3& dir, float maxDistance,
               float& length) const;

  std::unique_ptr<Bullet> bullet_;
  std::vector<Shape*> shapes_;  // live shapes; each knows its slot
  std::vector<Shape*> moving_;  // the live shapes not marked static, as of the last full sync
  std::vector<ShapeBody*> sweepCandidates_;
  int addedSinceRebuild_ = 0;
  uint64_t syncedChanges_ = ~uint64_t{0};  // the transform change count of the last sync
};

}  // namespace qorvan::platform::physics
