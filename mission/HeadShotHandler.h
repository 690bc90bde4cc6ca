#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}

class StateManager;
class BossAi;
class SniperBossScript;
class VictimAi;

// Sits on a head or boss hit shape: the instant head-shot kill and the freezes that hold a
// target still while the bullet camera flies to it.
class HeadShotHandler : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;

  Ref<StateManager> stateManager;
  Ref<qorvan::BossAi> bossAi;
  Ref<platform::engine::GameObject> headshotText;
  Ref<platform::animation::Animator> myanim;
  Ref<SniperBossScript> sniperBossScript;
  Ref<VictimAi> victimScript;

  void OnHeadShot();
  void OnActionCamHeadShot();
  void OnActionCamHeadShotBossAi();
  void OnActionCamHeadShotSniperBossAi();

 protected:
  void OnEnable() override;
};

}  // namespace qorvan
