#pragma once

// Private to the physics folder: the collision library's side of a shape.

#include <cstdint>
#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/physics/Shape.h"

namespace qorvan::platform::physics {

class ShapeBody {
 public:
  ShapeBody(Shape& owner, ShapeKind kind);
  ShapeBody(const ShapeBody&) = delete;
  ShapeBody& operator=(const ShapeBody&) = delete;

  // Brings the collision copy in line with the pose; false when it already was.
  bool Apply(const ShapePose& pose);

  btCollisionObject& object() { return object_; }
  const btCollisionObject& object() const { return object_; }
  const btConvexShape& shape() const { return *shape_; }
  const ShapePose& pose() const { return pose_; }
  ShapeKind kind() const { return kind_; }
  Shape& owner() const { return *owner_; }

  bool inWorld = false;
  bool warnedInvalid = false;
  // The shape's own fields at the last sync.
  engine::Vec3 syncedCenter{0};
  engine::Vec4 syncedDimensions{0};
  uint64_t syncedWorldVersion = ~uint64_t{0};  // the transform's world version at the last sync

 private:
  void MakeShape(const engine::Vec3& halfExtents);

  Shape* owner_;
  ShapeKind kind_;
  ShapePose pose_;
  bool applied_ = false;
  engine::Vec3 madeExtents_{0};  // what the library's shape was last made with
  std::unique_ptr<btConvexShape> shape_;
  btCollisionObject object_;
};

inline btVector3 ToBt(const engine::Vec3& v) {
  return {v.x, v.y, v.z};
}
inline engine::Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

}  // namespace qorvan::platform::physics
