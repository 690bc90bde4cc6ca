#pragma once

#include "platform/engine/Component.h"

namespace qorvan::platform::audio {

// Where the game hears from (one per scene, on the main camera), and the master volume over every
// sound of the running engine.
class AudioListener : public engine::Component {
 public:
  // 0 to 1; 1 without an engine. Setting it without an engine does nothing.
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace qorvan::platform::audio
