/*
 * Gives the base shape a sphere's size as equal half extents on all three axes, so the holding box
 * is a cube.
 */
#pragma once

#include <algorithm>

#include "platform/physics/Shape.h"

namespace qorvan::platform::physics {

class SphereShape final : public Shape {
 public:
  explicit SphereShape(float sphereRadius = 0.5f,
                       const engine::Vec3& sphereCenter = engine::Vec3(0))
      : Shape(ShapeKind::Sphere), radius(sphereRadius) {
    center = sphereCenter;
  }

  float radius;

 protected:
  // A sphere stays round: the largest scale axis sets its size.
  engine::Vec4 LocalDimensions() const override { return {radius, 0, 0, 0}; }
  engine::Vec3 HalfExtents(const engine::Vec3& scale) const override {
    // Radius 0.5 under scale (1, 3, 2) gives 1.5 on each axis.
    return engine::Vec3(Dimension(radius, "radius") * std::max({scale.x, scale.y, scale.z}));
  }
};

}  // namespace qorvan::platform::physics
