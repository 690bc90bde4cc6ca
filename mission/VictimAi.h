#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}

class SniperBossScript;

// The hostage held by the sniper boss: its death loses the mission.
class VictimAi : public platform::engine::Component {
 public:
  static const int32_t IsDead;

  VictimAi();

  platform::engine::Ref<SniperBossScript> bossAiScript;
  platform::engine::Ref<platform::animation::Animator> myAnimator;

  // The agent's shot hit the victim: it dies, and the fail panel follows a second later.
  void Killed();
  // Starts the delayed fail (also by name, "MissionFailed"); runs once.
  void MissionFailed();

 protected:
  void OnEnable() override;

 private:
  platform::engine::Routine FailRoutine();

  bool failing_ = false;
};

}  // namespace qorvan
