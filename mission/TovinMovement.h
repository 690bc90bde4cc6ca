#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::animation {
class Animator;
}
namespace qorvan::platform::navigation {
class NavMeshAgent;
}
namespace qorvan::platform::shooter {
class Actor;
class CharacterPlatform;
class ThirdPersonController;
class ThirdPersonInput;
}  // namespace qorvan::platform::shooter

namespace qorvan {

// The points one level's agent walks to: one per phase.
struct MovementPoint {
  std::vector<platform::engine::Ref<platform::engine::GameObject>> pointToMove;
};

// The third-person agent's walk between phases: it takes the controls away from the player,
// walks the package character with its navigation agent to the phase's point, then hands the
// controls back in cover mode. Each new phase starts the next walk.
class TovinMovement : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  static constexpr float kReachDistance = 0.3f;
  static const int32_t MovementSpeed;

  GameObjectRef destinationPoint;
  Ref<platform::navigation::NavMeshAgent> myNavMeshAgent;
  Ref<platform::shooter::Actor> actor;
  Ref<platform::shooter::CharacterPlatform> characterPlatform;
  std::vector<MovementPoint> pointToMove;  // one per level index
  GameObjectRef target;
  Ref<platform::shooter::ThirdPersonInput> tPI;
  Ref<platform::shooter::ThirdPersonController> tPC;
  Ref<platform::animation::Animator> myAnimator;

  void MoveTowardsNextTarget();
  bool IsReached() const;
  void FaceTarget(const platform::engine::Vec3& destination);
  void Cover();
  void InputWeapon() {}

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  // The point of the current level and phase; null (logged) when the level data has none.
  platform::engine::GameObject* PhasePoint() const;
  void Arrive();
  void SetControls(bool on);
  void ApplyArrivalCrouch();

  int phaseToken_ = 0;
  bool runningLogged_ = false;
};

}  // namespace qorvan
