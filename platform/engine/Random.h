#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace qorvan::platform::engine {

// The game's uniform random source; seed it for repeatable runs (tests, the autoplay bot).
class Random {
 public:
  static void Seed(uint32_t seed);
  static float Value();                         // [0, 1]
  static float Range(float min, float max);     // [min, max]
  static int Range(int min, int maxExclusive);  // [min, maxExclusive), min when empty
  static Vec3 InsideUnitSphere();
  static Vec2 InsideUnitCircle();
  static Vec3 OnUnitSphere();
};

}  // namespace qorvan::platform::engine
