#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::physics {

class PhysicsWorld;
class RigidBody;
class ShapeBody;

enum class ShapeKind { Box, Sphere, Capsule };

// Where a shape is and how big, in world units with its object's scale applied. For a sphere or a
// capsule the half extents are those of the box that just holds it, so navigation can treat every
// shape as a box.
struct ShapePose {
  engine::Vec3 position{0};
  engine::Quat rotation{1, 0, 0, 0};
  engine::Vec3 halfExtents{0};
  bool valid = true;  // false when the transform is not finite: such a shape is never hit
  bool operator==(const ShapePose&) const = default;
};

// The base of the box, sphere and capsule components. A shape follows its object's transform:
// the physics world picks up moves before every query (static shapes once a frame, see
// PhysicsWorld). Only live shapes (enabled, on an active object) can be hit; the object gives
// the hit its tag and layer.
class Shape : public engine::Component {
 public:
  ~Shape() override;

  // Triggers are seen by rays and overlaps only when the query asks for them.
  bool isTrigger = false;
  // Level geometry that never moves: the navigation mesh is built from it.
  bool isStatic = false;
  // Offset from the object's origin in its local space; it scales with the object.
  engine::Vec3 center{0};

  ShapeKind kind() const { return kind_; }
  // Shapes made earlier compare lower; overlaps list shapes in this order.
  uint64_t creationIndex() const { return creationIndex_; }
  // The rigid body on this object or its nearest ancestor, if any.
  RigidBody* attachedRigidBody() const;
  // Computed now from the transform and the fields, so it also answers while a scene is still
  // being built and the shape is not live yet.
  ShapePose WorldPose() const;

 protected:
  explicit Shape(ShapeKind kind);
  // Half extents of the holding box for a (non-negative) world scale.
  virtual engine::Vec3 HalfExtents(const engine::Vec3& scale) const = 0;
  // The designer's size fields as they stand, so the world can tell cheaply that they changed.
  virtual engine::Vec4 LocalDimensions() const = 0;
  // A designer dimension that is negative or not finite reads as 0, with one warning per shape.
  float Dimension(float value, const char* field) const {
    return value >= 0 && value <= kMaxDimension ? value : BadDimension(value, field);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  static constexpr float kMaxDimension = 1e30f;
  float BadDimension(float value, const char* field) const;

  ShapeKind kind_;
  uint64_t creationIndex_;
  std::unique_ptr<ShapeBody> body_;  // the collision library's copy, made on first use
  PhysicsWorld* world_ = nullptr;    // set while the shape is registered
  int worldSlot_ = -1;
  mutable bool warned_ = false;
};

}  // namespace qorvan::platform::physics
