/*
 * Turns a hit on a head or boss shape into a kill or a freeze. OnHeadShot kills the enemy and
 * reports the shot, while the action camera methods disable the target's script, stop its
 * animation and bring up the empty panel. Each of these entry points first checks its own target
 * reference and only logs a warning when that is unset.
 */
#include "mission/HeadShotHandler.h"

#include "mission/BossAi.h"
#include "mission/FeedbackHandler.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "mission/SniperBossScript.h"
#include "mission/State.h"
#include "mission/StateManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"

namespace qorvan {

using platform::animation::Animator;
using platform::engine::Log;

namespace {

void ShowEmptyState() {
  if (ReferenceManager* hub = ReferenceManager::Instance.get())
    if (hub->mainCanvasManager) hub->mainCanvasManager->ChangeState(MainCanvasManager::EmptyState);
}

// Speed 0 holds the animator in its current pose; a null animator is skipped.
void Freeze(Animator* animator) {
  if (animator) animator->speed = 0;
}

}  // namespace

// The tag picks whose animator is looked up: the enemy's on a shape tagged Enemies, the boss's on
// the others. Without that owner myanim becomes null.
void HeadShotHandler::OnEnable() {
  // Any of these may be unset on a shape that only serves one kind of target.
  const platform::engine::Component* owner =
      gameObject().CompareTag("Enemies")
          ? static_cast<platform::engine::Component*>(stateManager.get())
          : static_cast<platform::engine::Component*>(bossAi.get());
  myanim = owner ? owner->gameObject().GetComponentInChildren<Animator>(true) : nullptr;
}

void HeadShotHandler::OnHeadShot() {
  StateManager* enemy = stateManager.get();
  if (!enemy) {
    Log::Warning("HeadShotHandler: " + gameObject().name() + " has no enemy to kill");
    return;
  }
  enemy->Dead();
  if (ReferenceManager* hub = ReferenceManager::Instance.get())
    if (hub->feedbackHandler) hub->feedbackHandler->HeadShot();
  if (headshotText) headshotText->SetActive(true);
}

void HeadShotHandler::OnActionCamHeadShot() {
  StateManager* enemy = stateManager.get();
  if (!enemy) {
    Log::Warning("HeadShotHandler: " + gameObject().name() + " has no enemy to freeze");
    return;
  }
  // The enemy hears of the shot while its script is still enabled; only then are the script and
  // the current state's animator stopped.
  enemy->OnActionCamShot();
  enemy->SetEnabled(false);
  if (State* state = enemy->currentState.get()) Freeze(state->enemyAnimator.get());
  ShowEmptyState();
}

void HeadShotHandler::OnActionCamHeadShotBossAi() {
  qorvan::BossAi* boss = bossAi.get();
  if (!boss) {
    Log::Warning("HeadShotHandler: " + gameObject().name() + " has no boss to freeze");
    return;
  }
  boss->SetEnabled(false);
  Freeze(boss->anim.get());
  ShowEmptyState();
}

void HeadShotHandler::OnActionCamHeadShotSniperBossAi() {
  SniperBossScript* boss = sniperBossScript.get();
  if (!boss) {
    Log::Warning("HeadShotHandler: " + gameObject().name() + " has no sniper boss to freeze");
    return;
  }
  boss->SetEnabled(false);
  Freeze(boss->myAnimator.get());
  Freeze(boss->victimAnimator.get());
  ShowEmptyState();
}

}  // namespace qorvan
