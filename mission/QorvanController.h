#pragma once

#include <vector>

#include "mission/bl_LevelData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}

class playerrotate;
class GameHudEventListener;

// The player's agent: runs the level's route from cover to cover and aims and fires there.
class QorvanController : public platform::engine::Component {
 public:
  using GameObjectRef = platform::engine::Ref<platform::engine::GameObject>;

  GameObjectRef Player;
  platform::engine::Ref<platform::animation::Animator> _playeranim;
  GameObjectRef CameraFollower;
  std::vector<GameObjectRef> CameraFollowTargets;
  platform::engine::Ref<playerrotate> _playerRotate;
  bool isMirror = true;
  bool isSitting = true;
  bl_LevelData::Level currentLevel;
  std::vector<GameObjectRef> AgentMovePoints;
  platform::engine::Ref<GameHudEventListener> _gameHudEventListener;
  bool isZoomed = false;
  bool IsAlive = true;
  int cameratMovePointsCount = 0;
  bool stopCameraMovement = false;
  int currentCheckpoint = 0;
  int targetcurrentCheckpoint = 0;

  // Called by each phase step: shows the running panel and takes the next cover's stance.
  void updatePhaseChangeValues();
  // Called when the follower has turned to the new phase: resets the horizontal aim and applies
  // the cover's aim limits.
  void UpdateClamps();

 protected:
  void OnStart() override;

 private:
  // The checkpoint the current phase stops at, or null when the level data has none.
  const checkPoints* TargetCheckpoint() const;
};

}  // namespace qorvan
