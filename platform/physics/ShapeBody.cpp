#include "platform/physics/ShapeBody.h"

#include <cmath>

namespace qorvan::platform::physics {

ShapeBody::ShapeBody(Shape& owner, ShapeKind kind) : owner_(&owner), kind_(kind) {
  object_.setUserPointer(this);
  MakeShape(engine::Vec3(0));
}

void ShapeBody::MakeShape(const engine::Vec3& he) {
  switch (kind_) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(he));
      // Sharp edges: with a margin the library rounds the corners, which would put closest
      // points and overlaps off near them.
      box->setMargin(0);
      shape_ = std::move(box);
      break;
    }
    case ShapeKind::Sphere:
      shape_ = std::make_unique<btSphereShape>(he.x);
      break;
    case ShapeKind::Capsule:
      // The library's capsule height is the straight part between the two rounded ends.
      shape_ = std::make_unique<btCapsuleShape>(he.x, 2 * std::max(0.0f, he.y - he.x));
      break;
  }
  object_.setCollisionShape(shape_.get());
  madeExtents_ = he;
}

bool ShapeBody::Apply(const ShapePose& pose) {
  if (applied_ && pose == pose_) return false;
  pose_ = pose;
  applied_ = true;
  if (!pose.valid) return true;
  if (pose.halfExtents != madeExtents_) MakeShape(pose.halfExtents);
  const engine::Quat& q = pose.rotation;
  object_.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(pose.position)));
  return true;
}

}  // namespace qorvan::platform::physics
