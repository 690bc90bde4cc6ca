#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

class StateManager;

// Sits on each hit shape tagged "Enemies" and hands the agent's damage to its enemy.
class HealthHealper : public platform::engine::Component {
 public:
  platform::engine::Ref<StateManager> stateManager;

  // A shape without an enemy (unset or destroyed) takes the hit and nothing happens.
  void Damage(float dam);
};

}  // namespace qorvan
