#pragma once

#include "mission/State.h"

namespace qorvan {

// Where every enemy starts. With the manager's predefined target it leaves for wandering after
// TimetoExitIdle seconds; without one it stays.
class IdleState : public State {
 public:
  float RadiusToDetectPlayer = 0;
  Ref<State> ChaseState;
  Ref<State> WanderState;
  GameObjectRef Parent;
  float time = 0;
  float TimetoExitIdle = 0;
  bool isEnterZombie = false;
  GameObjectRef Roarsound;

  State* RunCurrentState() override;
  void OnStateEntry() override;
};

}  // namespace qorvan
