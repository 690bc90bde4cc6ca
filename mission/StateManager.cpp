/*
 * Runs one enemy from its idle state to its death. Each physics step lets the current state name
 * its successor, and a change enters the new state at once. Damage lowers the health and ends in
 * Dead, while the bullet camera first freezes the enemy with OnActionCamShot and later kills it
 * through OnActionBulletHit. Both deaths go through Die, which raises isDead to stop the states
 * and isCall to shut out further damage and a second death.
 */
#include "mission/StateManager.h"

#include <cmath>

#include "feedback/HapticsController.h"
#include "feedback/SoundManager.h"
#include "mission/AttackState.h"
#include "mission/LevelScript.h"
#include "mission/ReferenceManager.h"
#include "mission/State.h"
#include "platform/animation/Animator.h"
#include "platform/markers/NavigationMarker.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/Shape.h"
#include "platform/ui/Image.h"

namespace qorvan {

namespace {

void Hide(platform::engine::GameObject* object) {
  if (object) object->SetActive(false);
}

}  // namespace

StateManager::StateManager() {
  // The shooting clip's event reaches the enemy by this name.
  RegisterOperation("Shoot", [this] { Shoot(); });
}

void StateManager::OnCreate() {
  myRigidBody = gameObject().GetComponent<platform::physics::RigidBody>();
  SwitchToNextState(IdleState.get());
}

void StateManager::OnEnable() {
  if (auto* panel = enemyHealthPanel.get()) panel->SetActive(false);
  // Groups are switched off and on again by the pause panel: only the first enable may fill
  // the health, or pausing would heal every wounded enemy.
  if (!healthSet_) {
    health = maxHealth;
    healthSet_ = true;
  }
  // Zero brings the bar in line with the health without showing the panel or playing the hit
  // reaction.
  Damage(0);
}

void StateManager::OnPhysicsStep() {
  RunStateMachince();
}

void StateManager::SwitchToNextState(State* state) {
  // A null state is stored too; the machine then has nothing to run until a state is set again.
  currentState = state;
  if (state) state->OnStateEntry();
}

void StateManager::RunStateMachince() {
  if (isDead) return;
  State* current = currentState.get();
  // A state that was never entered is not run, because its references may still be empty.
  if (current && current->isInitialized) nextState = current->RunCurrentState();
  // A null answer or the state itself means stay. A new state is entered in this step but runs for
  // the first time in the next one.
  if (State* next = nextState.get(); next && next != currentState.get()) SwitchToNextState(next);
}

platform::animation::Animator* StateManager::EnemyAnimator() const {
  // The state's own reference comes first; the search covers the time before a state has picked up
  // its parts.
  if (const State* state = currentState.get(); state && state->enemyAnimator)
    return state->enemyAnimator.get();
  return gameObject().GetComponentInChildren<platform::animation::Animator>(true);
}

platform::navigation::NavMeshAgent* StateManager::EnemyAgent() const {
  if (const State* state = currentState.get(); state && state->MyEnemyAgent)
    return state->MyEnemyAgent.get();
  return gameObject().GetComponentInChildren<platform::navigation::NavMeshAgent>(true);
}

void StateManager::Damage(float damage) {
  // A dead enemy's panel stays hidden, and a bad value changes nothing.
  if (isCall || !std::isfinite(damage)) return;
  // With maxHealth 100 and health 100, a hit of 25 leaves 75 and a fill of 0.75. A NaN let through
  // would stay in the health for good, and the death test below would never be true.
  health -= damage;
  if (auto* bar = healthBar.get()) bar->SetFillAmount(maxHealth > 0 ? health / maxHealth : 0);
  if (damage > 0) {
    if (auto* panel = enemyHealthPanel.get()) panel->SetActive(true);
    if (auto* animator = EnemyAnimator()) animator->SetTrigger(AnimationState::Hit);
  }
  if (health <= 0) Dead();
  if (HapticsController* haptics = HapticsController::Instance.get()) haptics->Vibrate(3);
}

void StateManager::Dead() {
  if (isCall) return;
  Die();
  LevelScript* script = ReferenceManager::LevelScript.get();
  // On a boss level this death is not reported to the script, but the rest of the death still
  // takes place.
  if (script && !script->isBossLevel) script->CheckLevelComplete();
  HideHud();
}

void StateManager::OnActionBulletHit() {
  if (isCall) return;
  Die();
  // It was frozen for the bullet camera.
  if (auto* animator = EnemyAnimator()) animator->speed = 1;
  if (LevelScript* script = ReferenceManager::LevelScript.get()) script->CheckLevelComplete();
  HideHud();
}

void StateManager::Die() {
  // Both flags go up before anything else, so a Died listener that calls Damage or Dead again
  // returns at once.
  isDead = isCall = true;
  // The body lies down: its standing shapes take no more shots, however it was killed.
  for (const auto& shape : col)
    if (shape) shape->SetEnabled(false);
  if (auto* agent = EnemyAgent()) agent->SetEnabled(false);
  if (auto* animator = EnemyAnimator()) {
    animator->SetBool(AnimationState::isDead, true);
    animator->SetBool(AnimationState::Shoot, false);
  }
  // Raised after the shapes, agent and animator are settled, so listeners find the enemy already
  // down.
  Died.Invoke();
}

void StateManager::HideHud() {
  if (auto* bar = healthBar.get()) Hide(&bar->gameObject());
  Hide(enemyHealthPanel.get());
  Hide(enemyHud.get());
  if (auto* marker = gameObject().GetComponentInChildren<platform::markers::NavigationMarker>(true))
    marker->SetEnabled(false);
  if (SoundManager* sound = SoundManager::Instance.get())
    sound->DeathPlay(SoundManager::SoundName::EnemyDeathSound);
}

void StateManager::OnActionCamShot() {
  if (auto* agent = EnemyAgent()) agent->SetEnabled(false);
  // Stops the physics steps, so no state can move or turn the enemy during the flight. isDead
  // stays false until the bullet arrives.
  SetEnabled(false);
  if (auto* animator = EnemyAnimator()) animator->speed = 0;
}

void StateManager::Shoot() {
  // The clip's event can still arrive after the death, and a dead enemy must not fire.
  if (isDead) return;
  if (auto* attack = attackState.get()) attack->Shoot();
}

}  // namespace qorvan
