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

class StateManager;

// An enemy that is a character of the shooter package run by a brain. Its StateManager keeps the
// mission's side of it (health, the agent's target rules, the one kill report); this component
// ties the character to it: when the enemy dies the character dies (and its brain stops), while
// the bullet camera holds the enemy still the brain holds still too, a custom action named
// "Alarm" raises the mission's alarm, and the enemy's animator follows what the character does.
class BrainSoldier : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;

  static constexpr const char* kAlarmAction = "Alarm";

  Ref<StateManager> manager;
  Ref<platform::shooter::Actor> actor;
  Ref<platform::animation::Animator> animator;
  // The character's brain host, switched off while the enemy is frozen.
  Ref<platform::engine::Component> brain;
  // The walking speed at which the "Run" value reaches 1.
  float runSpeed = 4;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  void Unsubscribe();

  Ref<StateManager> listenedManager_;
  Ref<platform::shooter::Actor> listenedActor_;
  int diedToken_ = 0;
  int actionToken_ = 0;
  int lastLoaded_ = -1;
  float shootHold_ = 0;
};

}  // namespace qorvan
