#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::shooter {

class Actor;
class ThirdPersonInput;

// Drives a character of the package from the player's input on its object: aims where the input
// points, fires while it asks, crouches while wanted, and in cover mode keeps the character in
// the nearest cover. Its orders are given every frame, as the character's late update expects.
class ThirdPersonController : public engine::Component {
 public:
  // How far ahead of the eyes the aim point lies.
  float AimDistance = 50;
  bool WantsToCrouch = false;

  bool IsInCoverMode() const { return coverMode_; }
  void SetCoverMode(bool on) { coverMode_ = on; }
  // In cover mode, orders the character into the nearest cover when it is in none.
  void CheckCover();

  Actor* Character() const { return actor_.get(); }
  ThirdPersonInput* PlayerInput() const { return input_.get(); }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Ref<Actor> actor_;
  engine::Ref<ThirdPersonInput> input_;
  bool coverMode_ = false;
};

}  // namespace qorvan::platform::shooter
