/*
 * Looks up the running engine's registry, giving null instead of touching an engine that doesn't
 * exist.
 */
#include "platform/shooter/ShooterRegistry.h"

#include "platform/engine/Engine.h"

namespace qorvan::platform::shooter {

ShooterRegistry* ShooterRegistry::Find() {
  return engine::Engine::Exists() ? &engine::Engine::Current().System<ShooterRegistry>() : nullptr;
}

}  // namespace qorvan::platform::shooter
