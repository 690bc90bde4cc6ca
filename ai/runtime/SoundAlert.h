#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::ai {

class BaseActor;

// A sound a character hears, as the character package reports it.
struct SoundAlert {
  enum class Kind { Noise = 0, Death = 1 };

  platform::engine::Vec3 Position{0.0f};
  float Range = 0;
  Kind Type = Kind::Noise;
  bool IsHostile = false;
  // What made the sound, and the character that made it, when one did.
  platform::engine::Ref<platform::engine::GameObject> Object;
  platform::engine::Ref<BaseActor> Actor;
  bool IsDirect = false;
};

}  // namespace qorvan::ai
