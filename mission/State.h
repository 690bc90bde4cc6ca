#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}
namespace platform::navigation {
class NavMeshAgent;
}
namespace platform::physics {
class RigidBody;
}

class AiStateMachineManager;

// The enemy animation controller's parameters, as the stable numbers the animator takes.
struct AnimationState {
  static const int32_t Run;     // float
  static const int32_t Shoot;   // bool
  static const int32_t Reload;  // bool
  static const int32_t isDead;  // bool
  static const int32_t Hit;     // trigger
};

// One state of an enemy's state machine; each state is its own component on the enemy. The
// manager runs only the current one, so a state's component stays disabled for the frame hooks.
class State : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  Ref<platform::animation::Animator> enemyAnimator;
  Ref<platform::navigation::NavMeshAgent> MyEnemyAgent;
  Ref<platform::physics::RigidBody> MyRigidBody;
  GameObjectRef MyParentRoot;
  GameObjectRef Player;
  bool isInitialized = false;

  // The state to be in after this step; itself to stay.
  virtual State* RunCurrentState() = 0;
  // Picks up the enemy's parts from its root object.
  virtual void OnStateEntry();

  // The target that every enemy attacks, held by the scene's manager.
  GameObjectRef PlayerReturner() const;
  void PlayerAssigner(platform::engine::GameObject* obj);
  // Between MyParentRoot and Player; 0 when either is missing.
  float PlayerDistanceReturner() const;

 protected:
  // The scene's manager, or null when the hub or its manager is missing.
  static AiStateMachineManager* Manager();
  // Sends the navigation agent toward `target`, planning only when the target has moved or the
  // agent has lost its path: the states ask every physics step.
  void MoveAgentTo(const platform::engine::Vec3& target);
  // On the animator, when there is one.
  void SetAnimFloat(int32_t hash, float value) const;
  void SetAnimBool(int32_t hash, bool value) const;

 private:
  platform::engine::Vec3 lastDestination_{0};
  bool hasDestination_ = false;
};

}  // namespace qorvan
