/*
 * Gives the enemy states their shared groundwork: finding the enemy's parts, reading the common
 * target from the scene's manager, and driving the navigation agent and animator. OnStateEntry has
 * to run before a state is stepped, because it fills the references and sets isInitialized, which
 * StateManager checks. The helpers accept missing parts and then do nothing or return an empty
 * value.
 */
#include "mission/State.h"

#include "mission/AiStateMachineManager.h"
#include "mission/ReferenceManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/RigidBody.h"

namespace qorvan {

using platform::animation::AnimatorHash;

const int32_t AnimationState::Run = AnimatorHash("Run");
const int32_t AnimationState::Shoot = AnimatorHash("Shoot");
const int32_t AnimationState::Reload = AnimatorHash("Reload");
const int32_t AnimationState::isDead = AnimatorHash("isDead");
const int32_t AnimationState::Hit = AnimatorHash("Hit");

void State::OnStateEntry() {
  if (platform::engine::GameObject* root = MyParentRoot.get()) {
    // The model may sit below the root; what the root lacks keeps its scene value.
    if (auto* body = root->GetComponentInChildren<platform::physics::RigidBody>(true))
      MyRigidBody = body;
    if (auto* agent = root->GetComponentInChildren<platform::navigation::NavMeshAgent>(true))
      MyEnemyAgent = agent;
    if (auto* animator = root->GetComponentInChildren<platform::animation::Animator>(true))
      enemyAnimator = animator;
  }
  // Set even when the root or some parts are missing, so such a state still runs, with whatever
  // references the scene gave it.
  isInitialized = true;
}

AiStateMachineManager* State::Manager() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  return hub ? hub->aiStateMachineManager.get() : nullptr;
}

State::GameObjectRef State::PlayerReturner() const {
  const AiStateMachineManager* manager = Manager();
  return manager ? manager->Target : GameObjectRef();
}

void State::PlayerAssigner(platform::engine::GameObject* obj) {
  if (AiStateMachineManager* manager = Manager()) manager->Target = obj;
}

float State::PlayerDistanceReturner() const {
  // A caller cannot tell this 0 from standing on the player, so a range test passes when either
  // object is missing.
  if (!MyParentRoot || !Player) return 0;
  return glm::distance(MyParentRoot->transform().position(), Player->transform().position());
}

void State::MoveAgentTo(const platform::engine::Vec3& target) {
  platform::navigation::NavMeshAgent* agent = MyEnemyAgent.get();
  if (!agent) return;
  constexpr float kMoved = 0.01f;
  // A path still being computed does not count as lost; otherwise each step would restart the
  // planning.
  const bool lost = !agent->hasPath() && !agent->pathPending();
  // The distance is taken from the last target asked for, not from the previous step, so slow
  // drift adds up: at 0.004 a step, the third step reaches 0.012, passes 0.01 and plans again.
  if (hasDestination_ && glm::distance(target, lastDestination_) <= kMoved && !lost) return;
  // When the agent answers false, the next call asks again even if the target has not moved.
  hasDestination_ = agent->SetDestination(target);
  lastDestination_ = target;
}

void State::SetAnimFloat(int32_t hash, float value) const {
  if (auto* animator = enemyAnimator.get()) animator->SetFloat(hash, value);
}

void State::SetAnimBool(int32_t hash, bool value) const {
  if (auto* animator = enemyAnimator.get()) animator->SetBool(hash, value);
}

}  // namespace qorvan
