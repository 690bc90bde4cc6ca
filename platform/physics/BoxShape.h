/*
 * Stores a box as edge lengths plus a centre, and turns them into scaled half extents on request.
 */
#pragma once

#include "platform/physics/Shape.h"

namespace qorvan::platform::physics {

class BoxShape final : public Shape {
 public:
  explicit BoxShape(const engine::Vec3& boxSize = engine::Vec3(1),
                    const engine::Vec3& boxCenter = engine::Vec3(0))
      : Shape(ShapeKind::Box), size(boxSize) {
    center = boxCenter;
  }

  // Full edge lengths in the object's local space.
  engine::Vec3 size;

 protected:
  // PhysicsWorld compares this with the copy from its last sync to notice a resized box, so all
  // three edges must be in it.
  engine::Vec4 LocalDimensions() const override { return {size, 0}; }
  engine::Vec3 HalfExtents(const engine::Vec3& scale) const override {
    return 0.5f * scale *
           engine::Vec3(Dimension(size.x, "size"), Dimension(size.y, "size"),
                        Dimension(size.z, "size"));
  }
};

}  // namespace qorvan::platform::physics
