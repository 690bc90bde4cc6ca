/*
 * Places the player at a level's start, counts kill reports and decides when a phase or the
 * mission ends. CheckLevelComplete applies the kill rules of the current level and either asks the
 * hub for the next phase or calls Complete, which claims the win once. The end panel then comes
 * from MissionComplete, reached through a delayed call, the pistol camera or a direct call. The
 * mission outcome itself is kept by the hub.
 */
#include "mission/LevelScript.h"

#include <string>

#include "mission/GameHudEventListener.h"
#include "mission/MainCanvasManager.h"
#include "mission/PistolActionCamera.h"
#include "mission/QorvanController.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "progress/PrefsManager.h"

namespace qorvan {

using platform::engine::Log;

LevelScript::LevelScript() {
  // ScheduleMissionComplete invokes the operation by this name, so the two strings must stay the
  // same.
  RegisterOperation("MissionComplete", [this] { MissionComplete(); });
}

void LevelScript::OnCreate() {
  levelPhase = 0;
  Init();
}

void LevelScript::Init() {
  ReferenceManager::LevelScript = this;
  ReferenceManager* hub = ReferenceManager::Instance.get();
  // The player object and the controller get the same pose, so that both start from one place.
  if (player && playerPosition) {
    const auto& pose = playerPosition->transform();
    player->transform().SetPositionAndRotation(pose.position(), pose.rotation());
    if (hub && hub->qorvanController)
      hub->qorvanController->transform().SetPositionAndRotation(pose.position(), pose.rotation());
  }
  if (levelPhase >= 0 && levelPhase < static_cast<int>(enemiesObject.size()))
    if (auto* group = enemiesObject[static_cast<size_t>(levelPhase)].get()) group->SetActive(true);
  if (hub) WriteTaskText();
}

void LevelScript::OnStart() {
  isLevelStarted = true;
  if (ReferenceManager::Instance) ReferenceManager::Instance->PhaseChanger();
}

void LevelScript::WriteTaskText() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (!hub || !hub->gameHudEventListener) return;
  if (auto* text = hub->gameHudEventListener->taskText.get())
    text->SetText(std::to_string(task) + "/" + std::to_string(taskProgression));
}

void LevelScript::ScheduleMissionComplete() {
  Invoke("MissionComplete", 2.0f);
}

void LevelScript::Complete() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  // A mission is won once: later reports (and a fourth kill on level 3 that matches two rules)
  // must not bring the end panel up again.
  if (hub && !hub->EndMission(ReferenceManager::MissionOutcome::Won)) return;
  const bool pistol = hub && hub->gameHudEventListener &&
                      hub->gameHudEventListener->gunState == GameHudEventListener::Pistol;
  // The camera calls MissionComplete itself after its glide, so no delayed call is scheduled on
  // this path.
  if (pistol && hub->pistolActionCamera) {
    hub->pistolActionCamera->SetEnabled(true);
    return;
  }
  ScheduleMissionComplete();
}

void LevelScript::CheckLevelComplete() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  const int level = ReferenceManager::CurrentLevel;
  const int phase = ReferenceManager::LevelPhase;
  auto phaseChange = [hub] {
    if (hub) hub->PhaseChanger();
  };

  switch (level) {
    case 0:
    case 1:
    case 4:
    case 7:
      ++task;
      if (task >= taskProgression) Complete();
      break;
    case 2:
    case 3: {
      // Level 2 changes phase at kill 2 and is won at kill 3; level 3 changes phase at kill 3 and
      // is won at kill 4.
      const int phaseTarget = level == 2 ? 2 : 3;
      if (phase == 0) {
        ++task;
        if (task == phaseTarget) {
          phaseChange();
        }
      } else if (phase == 1) {
        ++task;
        if (task == phaseTarget + 1) Complete();
      }
      if (level == 3 && task == taskProgression) Complete();
      break;
    }
    case 5:
      // One report wins this level without counting a kill, and it skips the pistol camera.
      if (!hub || hub->EndMission(ReferenceManager::MissionOutcome::Won)) ScheduleMissionComplete();
      break;
    case 6:
    case 8:
      // The count runs on through the phases: kills 2 and 4 change the phase, and kill 5 wins.
      if (phase == 0) {
        ++task;
        if (task == 2) phaseChange();
      } else if (phase == 1) {
        ++task;
        if (task == 4) phaseChange();
      } else if (phase == 2) {
        ++task;
        if (task == 5) Complete();
      }
      break;
    default:  // 9 and above end through the sniper boss
      break;
  }
  if (hub) WriteTaskText();
}

void LevelScript::MissionComplete() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (!hub || missionCompleteShown_) return;
  // The sniper boss calls this directly, so it claims the win itself; a mission already failed
  // stays failed.
  hub->EndMission(ReferenceManager::MissionOutcome::Won);
  // The outcome is read back because a win already claimed by Complete must also get through here.
  if (hub->missionOutcome() != ReferenceManager::MissionOutcome::Won) return;
  missionCompleteShown_ = true;
  {
    // A gun progress index of 2 still shows the progression panel; from 3 on it is the win panel.
    if (hub->mainCanvasManager)
      hub->mainCanvasManager->ChangeState(PrefsManager::GetCurrentGunProgressIndex() < 3
                                              ? MainCanvasManager::ProgressionPanel
                                              : MainCanvasManager::WinPanel);
  }
}

}  // namespace qorvan
