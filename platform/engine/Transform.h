#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace qorvan::platform::engine {

class GameObject;

// Position, rotation and scale of a game object, relative to its parent. World values are derived
// from the parent chain on demand, so moving a parent moves its children with no bookkeeping.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 position() const;
  void SetPosition(const Vec3& world);
  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& local) {
    localPosition_ = local;
    ++changes_;
  }

  Quat rotation() const;
  void SetRotation(const Quat& world);
  const Quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& local) {
    localRotation_ = glm::normalize(local);
    ++changes_;
  }

  // Degrees, each in [0, 360).
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    ++changes_;
  }
  Vec3 lossyScale() const;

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
  inline static uint64_t changes_ = 0;
  friend class GameObject;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
};

}  // namespace qorvan::platform::engine
