#include "mission/QorvanController.h"

#include <string>

#include "mission/GameHudEventListener.h"
#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "mission/playerrotate.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

namespace qorvan {

using platform::engine::Log;
using platform::tween::Tweens;

void QorvanController::OnStart() {
  ReferenceManager* hub = ReferenceManager::Instance;
  const int level = ReferenceManager::CurrentLevel;
  if (_gameHudEventListener) {
    const auto& levels = _gameHudEventListener->levelData.Levels;
    if (level >= 0 && level < static_cast<int>(levels.size()))
      currentLevel = levels[static_cast<size_t>(level)];
    else
      Log::Error("QorvanController: the level table has no level " + std::to_string(level));
  }
  if (hub && hub->mainCanvasManager)
    hub->mainCanvasManager->ChangeState(MainCanvasManager::MainController);
  if (LevelScript* script = ReferenceManager::LevelScript.get())
    AgentMovePoints = script->AgentWaypoints;
  CameraFollowTargets.clear();
  CameraFollowTargets.emplace_back(&gameObject());
  for (const GameObjectRef& point : AgentMovePoints)
    if (point && point->transform().childCount() > 0)
      CameraFollowTargets.emplace_back(&point->transform().GetChild(0)->gameObject());
}

const checkPoints* QorvanController::TargetCheckpoint() const {
  const int index = targetcurrentCheckpoint - 1;
  if (index < 0 || index >= static_cast<int>(currentLevel.checkPoints.size())) {
    Log::Warning("QorvanController: no checkpoint " + std::to_string(targetcurrentCheckpoint) +
                 " in the level table");
    return nullptr;
  }
  return &currentLevel.checkPoints[static_cast<size_t>(index)];
}

void QorvanController::updatePhaseChangeValues() {
  if (ReferenceManager* hub = ReferenceManager::Instance)
    if (hub->mainCanvasManager)
      hub->mainCanvasManager->ChangeState(MainCanvasManager::RunningStatePanel);
  const checkPoints* checkpoint = TargetCheckpoint();
  if (!checkpoint) return;
  isMirror = checkpoint->isMirror;
  isSitting = checkpoint->isSitting;
  if (_playeranim) {
    _playeranim->SetBool("isMirror", isMirror);
    _playeranim->SetBool("isSitting", isSitting);
  }
}

void QorvanController::UpdateClamps() {
  if (!_playerRotate) return;
  platform::engine::Ref<QorvanController> self(this);
  Tweens::RotateLocal(_playerRotate->transform(), platform::engine::Quat(1, 0, 0, 0), 1.0f)
      .OnComplete([self] {
        if (!self || !self->_playerRotate) return;
        self->_playerRotate->UpdateOrignalRotation();
        if (const checkPoints* checkpoint = self->TargetCheckpoint()) {
          self->_playerRotate->minimumX = static_cast<float>(checkpoint->minimumXClamp);
          self->_playerRotate->maximumX = static_cast<float>(checkpoint->maximumXClamp);
        }
      });
}

}  // namespace qorvan
