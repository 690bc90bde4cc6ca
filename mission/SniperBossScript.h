#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}

// The boss who holds the victim at gunpoint.
class SniperBossScript : public platform::engine::Component {
 public:
  float timer = 0;
  platform::engine::Ref<platform::animation::Animator> myAnimator;
  platform::engine::Ref<platform::animation::Animator> victimAnimator;
  bool isAlerted = false;

 protected:
  void OnEnable() override;
};

}  // namespace qorvan
