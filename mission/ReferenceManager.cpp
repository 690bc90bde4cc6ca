/*
 * Moves a mission through its phases and records how it ends. A request to PhaseChanger is checked
 * against the level script and, after a delay, PhaseStep retires the old phase, sends the agent to
 * its next cover, wakes the new enemies and tells listeners. The phase counter and the script are
 * static, so they are shared beyond this object. The ending is stored once, and the agent's death
 * uses that to decide whether to show the fail panel.
 */
#include "mission/ReferenceManager.h"

#include <string>

#include "feedback/SoundManager.h"
#include "mission/GameHudEventListener.h"
#include "mission/LevelController.h"
#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/QorvanController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "progress/LevelChoice.h"
#include "progress/PrefsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace qorvan {

using platform::engine::Log;
using platform::tween::Clock;
using platform::tween::Tweens;

void ReferenceManager::OnCreate() {
  // The counter is static and outlives this object, so a replayed scene must set it back; the
  // first step then raises it to 0.
  LevelPhase = -1;
  Instance = this;
  CurrentLevel = LevelChoice::MissionLevel();
  // AgentDied invokes this by name after its delay, so the two strings must match.
  RegisterOperation("ShowFailPanel", [this] {
    if (mainCanvasManager) mainCanvasManager->ChangeState(MainCanvasManager::FailPanel);
  });
  if (SoundManager* sound = SoundManager::Instance.get()) {
    sound->PlayBg(SoundManager::SoundName::GamePlayBgM);
    sound->VolumeController(0.4f);
  }
}

void ReferenceManager::OnStart() {
  if (levelController) levelController->Init();
}

void ReferenceManager::OnDestroy() {
  platform::engine::ReleaseOne(Instance, *this);
}

bool ReferenceManager::HasPhase(int phase) const {
  const qorvan::LevelScript* script = LevelScript.get();
  // The cover list sets the number of phases: with 3 entries, phases 0 to 2 exist and 3 is
  // refused. A missing script means no phases.
  return script && phase >= 0 && phase < static_cast<int>(script->coverPointsIndexes.size());
}

void ReferenceManager::PhaseChanger() {
  // The HUD's phase button comes back after every reload, so a request past the last designed
  // phase is normal play, not a data error: it is ignored.
  if (!HasPhase(LevelPhase + 1)) {
    Log::Info("PhaseChanger ignored: level has no phase " + std::to_string(LevelPhase + 1));
    return;
  }
  wait = LevelPhase < 0 ? 0.0f : 0.3f;
  Tweens::DelayedCall(wait, [this] { PhaseStep(); })
      .SetClock(Clock::Unscaled)
      .SetTarget(platform::engine::Ref<platform::engine::Object>(this));
}

void ReferenceManager::PhaseStep() {
  qorvan::LevelScript* script = LevelScript.get();
  // Two requests inside one delay would both land here; the second finds no phase left.
  if (!script || !HasPhase(LevelPhase + 1)) return;
  // Must run before the increment, while LevelPhase still names the finished phase; at -1 there is
  // nothing to hide.
  if (LevelPhase >= 0 && LevelPhase < static_cast<int>(script->phaseObjects.size()))
    if (auto* done = script->phaseObjects[static_cast<size_t>(LevelPhase)].get())
      done->SetActive(false);
  Log::Info("PhaseChange" + std::to_string(LevelPhase));
  LevelPhase += 1;

  // A scripted agent set aside for the third-person one has no route to run.
  if (QorvanController* agent = qorvanController.get(); agent && agent->enabled()) {
    if (agent->_playeranim) agent->_playeranim->SetBool("IsRunning", true);
    agent->targetcurrentCheckpoint = script->coverPointsIndexes[static_cast<size_t>(LevelPhase)];
    // Raised before use, so counting from 0 with 4 anchors the follower turns to anchors 1, 2, 3,
    // then wraps to 0.
    agent->cameratMovePointsCount += 1;
    const auto& anchors = agent->CameraFollowTargets;
    if (agent->CameraFollower && !anchors.empty()) {
      const auto& anchor =
          anchors[static_cast<size_t>(agent->cameratMovePointsCount) % anchors.size()];
      if (anchor) {
        // The turn lasts a second and the agent may be gone by its end, so the callback tests a
        // Ref instead of using the raw pointer.
        platform::engine::Ref<QorvanController> agentRef(agent);
        Tweens::Rotate(agent->CameraFollower->transform(), anchor->transform().rotation(), 1.0f)
            .OnComplete([agentRef] {
              if (agentRef) agentRef->UpdateClamps();
            });
      }
    }
    agent->updatePhaseChangeValues();
  }

  // LevelPhase is the new phase by now; a list shorter than the phase count just leaves later
  // phases without a group.
  if (LevelPhase < static_cast<int>(script->enemiesObject.size()))
    if (auto* group = script->enemiesObject[static_cast<size_t>(LevelPhase)].get())
      group->SetActive(true);
  if (GameHudEventListener* hud = gameHudEventListener.get())
    if (hud->phaseButton) hud->phaseButton->gameObject().SetActive(false);
  if (AnalyticsManager* analytics = AnalyticsManager::instance.get())
    analytics->ProgressionEvent(1, CurrentLevel);
  // Raised last, so listeners find the counter advanced and the enemy group already active.
  PhaseChanged.Invoke();
}

bool ReferenceManager::EndMission(MissionOutcome outcome) {
  // None is refused as well, so it cannot be recorded as an ending.
  if (outcome_ != MissionOutcome::None || outcome == MissionOutcome::None) return false;
  outcome_ = outcome;
  return true;
}

void ReferenceManager::AgentDied() {
  if (EndMission(MissionOutcome::Failed)) Invoke("ShowFailPanel", 1.0f);
}

}  // namespace qorvan
