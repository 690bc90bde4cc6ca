/*
 * Runs one sphere overlap against the cover layer into a static buffer, giving an empty span when
 * the engine or the overlap function is absent.
 */
#include "ai/library/movement/CoverQuery.h"

#include <algorithm>
#include <array>

#include "ai/actor/ActorWorld.h"
#include "platform/engine/Engine.h"

namespace qorvan::ai {

namespace engine = platform::engine;

std::span<engine::GameObject* const> CoverQuery::Run(const engine::Vec3& center, float radius) {
  static std::array<engine::GameObject*, kCapacity> buffer;
  if (!engine::Engine::Exists()) return {};
  const ActorWorld& world = engine::Engine::Current().System<ActorWorld>();
  if (!world.OverlapSphere) return {};
  const int found = world.OverlapSphere(center, radius, ActorWorld::kCoverLayerMask, true,
                                        std::span<engine::GameObject*>(buffer));
  // The clamp keeps the span inside the buffer: a count of -1 gives no objects, and 300 gives 256.
  return std::span<engine::GameObject* const>(buffer).first(
      static_cast<size_t>(std::clamp(found, 0, kCapacity)));
}

}  // namespace qorvan::ai
