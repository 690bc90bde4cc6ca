#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::engine {

// The keep-one rule of the game's long-lived singletons, called from OnCreate: the first copy
// becomes `instance` and lives across scene loads; a later copy (the next scene brings its own)
// destroys its own object, so the first stays in charge. True for the copy that is kept.
template <class T>
bool KeepOne(Ref<T>& instance, T& self) {
  if (instance && instance.get() != &self) {
    Engine::Current().Destroy(self.gameObject());
    return false;
  }
  instance = &self;
  Engine::Current().KeepAcrossLoads(self.gameObject());
  return true;
}

// Called from OnDestroy: empties `instance` when it is `self`; true when it was.
template <class T>
bool ReleaseOne(Ref<T>& instance, const T& self) {
  if (instance.get() != &self) return false;
  instance.Reset();
  return true;
}

}  // namespace qorvan::platform::engine
