#pragma once

#include "platform/engine/Component.h"

namespace qorvan::ai {

// A character's health as its actor reads it; a component on the character's object.
class ActorHealth : public platform::engine::Component {
 public:
  virtual float Health() const = 0;
  virtual float MaxHealth() const = 0;
};

}  // namespace qorvan::ai
