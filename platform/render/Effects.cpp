/*
 * Instantiates a prefab copy and leaves its timed removal to a component on the copy.
 */
#include "platform/render/Effects.h"

#include "platform/render/DestroyAfter.h"

namespace qorvan::platform::render {

engine::GameObject& Effects::Spawn(const engine::Prefab& prefab, const engine::Vec3& position,
                                   const engine::Quat& rotation, engine::Transform* parent,
                                   float lifetimeSeconds) {
  engine::GameObject& copy =
      engine::Engine::Current().Instantiate(prefab, position, rotation, parent);
  // With 0 or less no timer is attached, because DestroyAfter would then end the copy at its first
  // frame.
  if (lifetimeSeconds > 0) copy.AddComponent<DestroyAfter>(lifetimeSeconds);
  return copy;
}

}  // namespace qorvan::platform::render
