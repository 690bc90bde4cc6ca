#pragma once

#include "platform/engine/Component.h"

namespace qorvan::platform::render {

// Destroys its object once `seconds` of game time have passed while it is active (slow motion
// stretches the wait, a paused game holds it). Zero or less destroys it at its first frame.
class DestroyAfter : public engine::Component {
 public:
  DestroyAfter() = default;
  explicit DestroyAfter(float delaySeconds) : seconds(delaySeconds) {}

  float seconds = 1;

 protected:
  void OnFrame() override;
};

}  // namespace qorvan::platform::render
