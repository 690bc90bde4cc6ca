#pragma once

#include "platform/engine/Component.h"

namespace qorvan::platform::physics {

// Marks an object as one body for the game's hit logic. Nothing is simulated: bodies move only
// when their transforms are moved.
class RigidBody final : public engine::Component {
 public:
  bool isKinematic = false;
};

}  // namespace qorvan::platform::physics
