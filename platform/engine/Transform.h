#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace qorvan::platform::engine {

class GameObject;

// Position, rotation and scale of a game object, relative to its parent. World values are derived
// from the parent chain when first asked for after a change and kept until the next change to this
// transform or one above it, which marks the whole subtree below as out of date.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 position() const {
    if (worldStale_) UpdateWorld();
    return worldPosition_;
  }
  void SetPosition(const Vec3& world);
  const Vec3& localPosition() const { return localPosition_; }
  // A setter given the value already held changes nothing: no stale subtree, no change counted.
  void SetLocalPosition(const Vec3& local) {
    if (SameBits(local, localPosition_)) return;
    localPosition_ = local;
    Changed();
  }

  Quat rotation() const {
    if (worldStale_) UpdateWorld();
    return worldRotation_;
  }
  void SetRotation(const Quat& world);
  const Quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& local) {
    const Quat q = glm::normalize(local);
    if (SameBits(q, localRotation_)) return;
    localRotation_ = q;
    Changed();
  }

  // Degrees, each in [0, 360).
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& scale) {
    if (SameBits(scale, localScale_)) return;
    localScale_ = scale;
    Changed();
  }
  Vec3 lossyScale() const {
    if (worldStale_) UpdateWorld();
    return worldScale_;
  }
  // Changes whenever the world values are worked out anew: equal numbers mean that position(),
  // rotation() and lossyScale() have not changed in between.
  uint64_t worldVersion() const {
    if (worldStale_) UpdateWorld();
    return worldVersion_;
  }

  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  // Turns the forward axis toward a world point; the up axis leans toward `worldUp`.
  void LookAt(const Vec3& worldPoint, const Vec3& worldUp = kUp);
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void Translate(const Vec3& offset, bool worldSpace = false);

  Mat4 localToWorldMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const;

  Transform* parent() const { return parent_; }
  // Keeps the world pose when `keepWorldPose`, else keeps the local values.
  void SetParent(Transform* newParent, bool keepWorldPose = true);
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;

  // Counts every change to any transform of any object: a query that finds it unchanged since it
  // last looked knows that no world pose has moved.
  static uint64_t changeCount() { return changes_; }

 private:
  // Bit for bit, so that -0 replacing 0 still counts as a change: signs of zero reach atan2.
  template <class T>
  static bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
  // Every change goes through here: counted, and the world values of the subtree marked stale.
  void Changed() {
    ++changes_;
    MarkStale();
  }
  void MarkStale();
  void UpdateWorld() const;

  inline static uint64_t changes_ = 0;
  inline static uint64_t worldVersions_ = 0;
  friend class GameObject;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  // Cached world values. A stale transform has only stale transforms below it, so marking a
  // subtree stops at the first transform already marked.
  mutable Vec3 worldPosition_{0};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1};
  mutable uint64_t worldVersion_ = 0;
  mutable bool worldStale_ = true;
};

}  // namespace qorvan::platform::engine
