/*
 * Counts the wait down by each frame's game time and destroys the owning object at zero.
 */
#include "platform/render/DestroyAfter.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace qorvan::platform::render {

void DestroyAfter::OnFrame() {
  seconds -= engine::Time::deltaTime();
  if (seconds <= 0) engine::Engine::Current().Destroy(gameObject());
}

}  // namespace qorvan::platform::render
