#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}

class SniperBossScript;

// The hostage held by the sniper boss: shooting it loses the mission.
class VictimAi : public platform::engine::Component {
 public:
  platform::engine::Ref<SniperBossScript> bossAiScript;
  platform::engine::Ref<platform::animation::Animator> myAnimator;

  // The agent's shot hit the victim.
  void Killed();

 protected:
  void OnEnable() override;
};

}  // namespace qorvan
