/*
 * Derives a shape's world-space pose from its object's transform and its own fields, and keeps the
 * shape registered with the physics world while it is enabled. WorldPose calls the derived class's
 * HalfExtents, where a size that Dimension rejects ends up in BadDimension and becomes 0.
 */
#include "platform/physics/Shape.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeBody.h"

namespace qorvan::platform::physics {
namespace {

uint64_t nextCreationIndex = 1;

// Farther than this the collision library loses precision and drops objects from its tree.
constexpr float kMaxCoordinate = 1e6f;

bool Usable(const engine::Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
         std::abs(v.x) < kMaxCoordinate && std::abs(v.y) < kMaxCoordinate &&
         std::abs(v.z) < kMaxCoordinate;
}

}  // namespace

Shape::Shape(ShapeKind kind) : kind_(kind), creationIndex_(nextCreationIndex++) {}

Shape::~Shape() {
  if (world_) world_->Remove(*this);
}

RigidBody* Shape::attachedRigidBody() const {
  return gameObject().GetComponentInParent<RigidBody>();
}

ShapePose Shape::WorldPose() const {
  const engine::Transform& t = transform();
  const engine::Vec3 signedScale = t.lossyScale();
  ShapePose pose;
  pose.rotation = t.rotation();
  // The signed scale applies before the rotation, so a mirrored object mirrors the offset too:
  // scale x -2 with center x 1 gives -2 along the object's own x axis.
  pose.position = t.position() + pose.rotation * (signedScale * center);
  // HalfExtents expects a non-negative scale, so the mirroring sign is dropped here.
  pose.halfExtents = HalfExtents(glm::abs(signedScale));
  const engine::Quat& q = pose.rotation;
  pose.valid = Usable(pose.position) && Usable(pose.halfExtents) && std::isfinite(q.x) &&
               std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
  return pose;
}

float Shape::BadDimension(float value, const char* field) const {
  // One flag covers every size field: after one bad field, another also reads as 0 but logs
  // nothing.
  if (!warned_) {
    warned_ = true;
    engine::Log::Warning("Shape on '" + gameObject().name() + "': " + field + " " +
                         std::to_string(value) + " is not a usable size; 0 is used");
  }
  return 0;
}

void Shape::OnEnable() {
  engine::Engine::Current().System<PhysicsWorld>().Add(*this);
}

void Shape::OnDisable() {
  if (world_) world_->Remove(*this);
}

}  // namespace qorvan::platform::physics
