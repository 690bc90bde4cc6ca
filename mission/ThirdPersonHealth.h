#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}
namespace platform::shooter {
class Actor;
}

// The third-person agent's side of being shot: every hit flashes the screen red and buzzes, and
// the character's death plays the agent's death pose and fails the mission (once, through the
// hub's mission latch).
class ThirdPersonHealth : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::shooter::Actor> actor;
  platform::engine::Ref<platform::animation::Animator> animator;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Unsubscribe();
  void Hurt();
  void Die();

  platform::engine::Ref<platform::shooter::Actor> listened_;
  int hitToken_ = 0;
  int diedToken_ = 0;
};

}  // namespace qorvan
