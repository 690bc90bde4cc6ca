#pragma once

#include <algorithm>

#include "platform/physics/Shape.h"

namespace qorvan::platform::physics {

// Upright along the object's Y axis. The height counts the rounded ends; a height below twice the
// radius makes a sphere.
class CapsuleShape final : public Shape {
 public:
  explicit CapsuleShape(float capsuleRadius = 0.5f, float capsuleHeight = 2,
                        const engine::Vec3& capsuleCenter = engine::Vec3(0))
      : Shape(ShapeKind::Capsule), radius(capsuleRadius), height(capsuleHeight) {
    center = capsuleCenter;
  }

  float radius;
  float height;

 protected:
  engine::Vec4 LocalDimensions() const override { return {radius, height, 0, 0}; }
  engine::Vec3 HalfExtents(const engine::Vec3& scale) const override {
    const float r = Dimension(radius, "radius") * std::max(scale.x, scale.z);
    const float half = std::max(0.5f * Dimension(height, "height") * scale.y, r);
    return {r, half, r};
  }
};

}  // namespace qorvan::platform::physics
