/*
 * Places objects in a tree where the local position, rotation and scale are what is set, and the
 * world pose is a cache derived from them through the parent. MarkStale flags a whole subtree, and
 * UpdateWorld recomputes one transform and clears its flag. Setters that take world values convert
 * them into the parent's space first.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace qorvan::platform::engine {

void Transform::MarkStale() {
  // Stopping here relies on a rule: below a stale transform, every descendant is stale already.
  if (worldStale_) return;
  worldStale_ = true;
  for (Transform* child : children_) child->MarkStale();
}

// The same arithmetic, in the same order, as walking the chain on every call: cached or not, a
// pose comes out bit for bit the same.
void Transform::UpdateWorld() const {
  if (parent_) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldRotation_ = parent_->rotation() * localRotation_;
    worldScale_ = parent_->lossyScale() * localScale_;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldVersion_ = ++worldVersions_;
  worldStale_ = false;
}

void Transform::SetPosition(const Vec3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quat& world) {
  const Quat q = glm::normalize(world);
  // Takes the parent's turn out of the world rotation: under a parent yawed 90 degrees, a world
  // yaw of 120 becomes a local yaw of 30.
  const Quat local = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
  if (SameBits(local, localRotation_)) return;
  localRotation_ = local;
  Changed();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
  SetPosition(p);
  SetRotation(r);
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  const Vec3 dir = worldPoint - position();
  // A point at the transform's own position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat delta = QuatFromEuler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the transform's own.
  if (worldSpace)
    SetRotation(delta * rotation());
  else
    SetLocalRotation(localRotation_ * delta);
}

void Transform::Translate(const Vec3& offset, bool worldSpace) {
  SetPosition(position() + (worldSpace ? offset : rotation() * offset));
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  // Scale, then rotation, then position. With scale 2, yaw 90 and position (1, 0, 0), the point
  // (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 0, 0).
  const Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  // The outermost ancestor is undone first, the reverse of TransformPoint.
  const Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
  // An axis scaled to 0 cannot be inverted; its coordinate comes back as 0.
  auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // Read before the parent changes, since afterwards the same local values would give a different
  // pose.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  Changed();
  if (parent_) parent_->children_.push_back(this);
  // Only position and rotation are kept; the local scale is untouched, so the world scale may
  // change. Without the flag the local values stay and the object moves with its new parent.
  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  owner_->OnParentChanged();
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name: for "a/b", a first "a" without a "b" is passed over and the next
    // "a" is tried.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace qorvan::platform::engine
