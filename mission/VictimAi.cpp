/*
 * Plays the hostage's death and, after a delay, fails the mission. Killed sets the animator flag,
 * and MissionFailed starts the one routine that ends the mission.
 */
#include "mission/VictimAi.h"

#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

namespace qorvan {

const int32_t VictimAi::IsDead = platform::animation::AnimatorHash("isDead");

namespace {
constexpr float kFailAfterDeath = 1.0f;
}

VictimAi::VictimAi() {
  RegisterOperation("MissionFailed", [this] { MissionFailed(); });
}

void VictimAi::OnEnable() {
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) hub->victimAi = this;
}

void VictimAi::Killed() {
  if (myAnimator) myAnimator->SetBool(IsDead, true);
  MissionFailed();
}

void VictimAi::MissionFailed() {
  // failing_ is not reset, so further calls cannot start a second routine.
  if (failing_) return;
  failing_ = true;
  StartRoutine(FailRoutine());
}

platform::engine::Routine VictimAi::FailRoutine() {
  co_await platform::engine::WaitForSeconds(kFailAfterDeath);
  ReferenceManager* hub = ReferenceManager::Instance.get();
  // The fail panel appears only when EndMission returns true for this outcome.
  if (hub && hub->EndMission(ReferenceManager::MissionOutcome::Failed) && hub->mainCanvasManager)
    hub->mainCanvasManager->ChangeState(MainCanvasManager::FailPanel);
}

}  // namespace qorvan
