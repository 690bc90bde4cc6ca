#pragma once

namespace qorvan::platform::engine {
class Engine;
}

namespace qorvan::ai {

// Connects the AI to the shooter character package in one place: the actor base's physics
// queries (cover overlaps, colliders, heights) and the running brains' sight, guns, melee and
// view distance. A connection already made (a test's stand-in, say) is left as it is, so calling
// it again is harmless.
class ShooterWiring {
 public:
  static void Connect(platform::engine::Engine& engine);
};

}  // namespace qorvan::ai
