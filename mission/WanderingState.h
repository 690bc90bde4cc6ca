#pragma once

#include <string>
#include <vector>

#include "mission/State.h"

namespace qorvan {

namespace platform::physics {
class Shape;
}

class ReferenceManager;

// Walks between random wander points until the level's alarm sends it to a cover point.
class WanderingState : public State {
 public:
  float MinimumDistanceToChase = 0;
  float RadiusToDetectPlayer = 0;
  int RandomPointNo = 0;
  std::vector<GameObjectRef> PointsToWander;
  GameObjectRef RandomPoint;
  Ref<State> ChaseState;
  Ref<State> idleState;
  GameObjectRef Parent;
  bool isAlerted = false;
  float runningSpeed = 0.2f;

  State* RunCurrentState() override;
  // Also starts listening to the hub's alarm: an alarm raised before this has no effect here.
  void OnStateEntry() override;
  void Alerted() { isAlerted = true; }

 protected:
  void OnDestroy() override;

 private:
  void FindPlayer();

  Ref<ReferenceManager> alarmHub_;
  int alarmToken_ = 0;
  std::vector<platform::physics::Shape*> nearby_;
  std::string logLine_;
};

}  // namespace qorvan
