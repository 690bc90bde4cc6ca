#pragma once

#include <cstdint>

namespace qorvan::platform::engine {

// The clocks of the running engine. Game time follows the time scale; real ("unscaled") time
// does not. During a physics step, deltaTime is the fixed step.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are treated as 0
  static float time();
  static float unscaledTime();
  static float timeSinceLevelLoad();
  static int64_t frameCount();
  static bool inPhysicsStep();
};

}  // namespace qorvan::platform::engine
