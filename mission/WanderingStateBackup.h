#pragma once

#include <string>
#include <vector>

#include "mission/State.h"

namespace qorvan {

namespace platform::physics {
class Shape;
}

// The older wandering state: it chases once the player comes near instead of on the alarm, and
// walks to the wander points' local positions.
class WanderingStateBackup : public State {
 public:
  float MinimumDistanceToChase = 0;
  float RadiusToDetectPlayer = 0;
  int RandomPointNo = 0;
  std::vector<GameObjectRef> PointsToWander;
  GameObjectRef RandomPoint;
  Ref<State> ChaseState;
  Ref<State> idleState;
  GameObjectRef Parent;
  bool CanSeePlayer = false;

  State* RunCurrentState() override;

 private:
  void FindPlayer();

  std::vector<platform::physics::Shape*> nearby_;
  std::string logLine_;
};

}  // namespace qorvan
