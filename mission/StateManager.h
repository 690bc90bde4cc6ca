#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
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
class Shape;
}  // namespace platform::physics
namespace platform::render {
class LookAtConstraint;
}
namespace platform::ui {
class Image;
}

class State;
class AttackState;

// One ordinary enemy: runs its states every physics step and owns its health, its health bar
// and its death. Every death ends in exactly one kill report to the level script.
class StateManager : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  StateManager();

  Ref<platform::physics::RigidBody> myRigidBody;
  Ref<State> currentState;
  Ref<State> IdleState;
  GameObjectRef enemyHealthPanel;
  GameObjectRef enemyHud;
  GameObjectRef cameraMovePos;
  std::vector<Ref<platform::physics::Shape>> col;
  Ref<platform::render::LookAtConstraint> myLookAtConstraint;
  bool isHit = false;
  Ref<State> nextState;
  Ref<qorvan::AttackState> attackState;
  Ref<platform::ui::Image> healthBar;
  bool isDead = false;
  float health = 100;
  float maxHealth = 100;
  bool isCall = false;
  // Raised once, when the enemy dies (what else the enemy is, such as a character run by a
  // brain, goes down with it).
  platform::engine::Event<> Died;

  void SwitchToNextState(State* state);
  void RunStateMachince();
  // Body shots from the agent (through HealthHealper); 0 only refreshes the bar.
  void Damage(float damage);
  // Death by damage or head shot. Handled once; on boss levels it is not a kill report.
  void Dead();
  // The bullet camera's bullet arrived: death that counts on every level.
  void OnActionBulletHit();
  // Freezes the enemy while the bullet camera flies to it.
  void OnActionCamShot();
  // Called by the shooting animation once per shot (also by name, "Shoot").
  void Shoot();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;

 private:
  // What both deaths share: stop the machine and the agent, play the death animation.
  void Die();
  // Health bar, panels and marker off; the death groan.
  void HideHud();
  // The current state's parts, else the first found on the enemy.
  platform::animation::Animator* EnemyAnimator() const;
  platform::navigation::NavMeshAgent* EnemyAgent() const;

  bool healthSet_ = false;
};

}  // namespace qorvan
