#pragma once

#include <vector>

#include "mission/State.h"
#include "platform/engine/Math.h"

namespace qorvan {

// Runs to one of its cover points, then attacks from there.
class ChaseState : public State {
 public:
  Ref<State> AttackState;
  float MinimumDistanceToAttack = 0;
  GameObjectRef Parent;
  std::vector<GameObjectRef> coverPoints;
  GameObjectRef currentCoverPoint;
  bool isAtCoverPoint = false;
  float speed = 5;
  platform::engine::Vec3 relativePos{0};
  platform::engine::Quat rotation{1, 0, 0, 0};
  platform::engine::Quat current{1, 0, 0, 0};
  float lerp = 0;

  State* RunCurrentState() override;
  void OnStateEntry() override;

 protected:
  // Picks the cover point for this run.
  void OnEnable() override;

 private:
  State* Arrive();
};

}  // namespace qorvan
