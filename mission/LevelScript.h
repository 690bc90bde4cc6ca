#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace qorvan {

// One level's description (phases, enemy groups, route, kill target) and its fixed kill rules.
class LevelScript : public platform::engine::Component {
 public:
  using GameObjectRef = platform::engine::Ref<platform::engine::GameObject>;

  LevelScript();

  int enemyColor = 0;  // HUD enemy icon: 0 red, 1 white, 2 yellow
  bool isBossLevel = false;
  bool isSniperNeeded = false;
  GameObjectRef player;
  GameObjectRef playerPosition;
  bool isLevelStarted = false;
  std::vector<GameObjectRef> enemiesObject;  // one group per phase
  int levelPhase = 0;
  std::vector<GameObjectRef> phaseObjects;    // one per phase, switched off when it ends
  std::vector<GameObjectRef> AgentWaypoints;  // the run route
  std::vector<int> coverPointsIndexes;        // per phase, the 1-based route stop of its cover
  bool handAnimationNeeded = false;
  bool giveCrouchInput = false;
  int taskProgression = 0;
  int task = 0;

  void Init();
  // One kill report.
  void CheckLevelComplete();
  // Shows the gun-progression panel or the win panel; runs at most once per mission.
  void MissionComplete();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // The mission is won: the pistol's finishing camera, or the end panel 2 s of game time later.
  void Complete();
  void ScheduleMissionComplete();
  void WriteTaskText();

  bool missionCompleteShown_ = false;
};

}  // namespace qorvan
