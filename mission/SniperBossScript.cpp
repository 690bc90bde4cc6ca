/*
 * Plays out the two endings of the hostage scene: a kill switches the animators at once, then a
 * routine waits before it reports the result. KillBoss leads to the level script's
 * MissionComplete, KillVictim to a failed outcome on the hub and the fail panel. The delayed
 * endings can also be started by name, in which case no animator is touched. Enabling the
 * component puts it on the hub, where the gun's code looks for it.
 */
#include "mission/SniperBossScript.h"

#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Log.h"

namespace qorvan {

using platform::animation::AnimatorHash;
using platform::engine::WaitForSeconds;

// The same parameter name as IsDead, so both hold the same number; this one is set on the victim's
// animator and IsDead on the boss's.
const int32_t SniperBossScript::VictimKill = AnimatorHash("isDead");
const int32_t SniperBossScript::PistolAim = AnimatorHash("PistolAim");
const int32_t SniperBossScript::IsDead = AnimatorHash("isDead");
const int32_t SniperBossScript::IsRunning = AnimatorHash("isRunning");

namespace {
constexpr float kCompleteDelay = 1.0f;
constexpr float kFailDelay = 1.0f;
constexpr float kWinDelay = 3.0f;
}  // namespace

SniperBossScript::SniperBossScript() {
  // These names are what scene data refers to, so renaming one breaks the scenes that start it.
  RegisterOperation("InvokeableMissionComplete", [this] { StartMissionComplete(); });
  RegisterOperation("MissionFailed", [this] { StartMissionFailed(); });
  RegisterOperation("MissionWin", [this] { StartMissionWin(); });
}

void SniperBossScript::OnEnable() {
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) hub->sniperBossScript = this;
}

void SniperBossScript::WakeAnimators() {
  // Both were frozen while the bullet flew.
  if (myAnimator) myAnimator->speed = 1;
  if (victimAnimator) victimAnimator->speed = 1;
}

void SniperBossScript::KillBoss() {
  // The flag is raised before any work, so a second bullet report starts no second completion
  // routine.
  if (bossKilled_) return;
  bossKilled_ = true;
  // Speed has to return to 1 first, since at speed 0 the poses set below would not play.
  WakeAnimators();
  if (myAnimator) myAnimator->SetBool(IsDead, true);
  if (victimAnimator) victimAnimator->SetBool(IsRunning, true);
  StartMissionComplete();
  platform::engine::Log::Info("The Boss was killed by the Sniper!");
}

void SniperBossScript::KillVictim() {
  if (victimKilled_) return;
  victimKilled_ = true;
  WakeAnimators();
  if (victimAnimator) victimAnimator->SetBool(VictimKill, true);
  // The boss takes his aiming pose in the same step as the victim falls; the fail panel waits for
  // kFailDelay.
  if (myAnimator) myAnimator->SetBool(PistolAim, true);
  StartMissionFailed();
}

void SniperBossScript::StartMissionComplete() {
  StartRoutine(InvokeableMissionComplete());
}

void SniperBossScript::StartMissionFailed() {
  StartRoutine(MissionFailed());
}

void SniperBossScript::StartMissionWin() {
  StartRoutine(MissionWin());
}

platform::engine::Routine SniperBossScript::InvokeableMissionComplete() {
  co_await WaitForSeconds(kCompleteDelay);
  // The script is looked up after the wait, not before, so one that went away during that second
  // is simply skipped.
  if (LevelScript* script = ReferenceManager::LevelScript.get()) script->MissionComplete();
}

platform::engine::Routine SniperBossScript::MissionFailed() {
  co_await WaitForSeconds(kFailDelay);
  ReferenceManager* hub = ReferenceManager::Instance.get();
  // A mission already won (or already lost) stays as it ended.
  if (hub && hub->EndMission(ReferenceManager::MissionOutcome::Failed) && hub->mainCanvasManager)
    hub->mainCanvasManager->ChangeState(MainCanvasManager::FailPanel);
}

platform::engine::Routine SniperBossScript::MissionWin() {
  // Ends in the same call as InvokeableMissionComplete, but after 3 seconds instead of 1.
  co_await WaitForSeconds(kWinDelay);
  // A win ends in the win road, not the fail panel.
  if (LevelScript* script = ReferenceManager::LevelScript.get()) script->MissionComplete();
}

}  // namespace qorvan
