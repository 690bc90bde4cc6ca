/*
 * Keeps the registry of characters and answers radius searches by scanning it in order.
 */
#include "ai/library/ActorWorld.h"

#include <algorithm>

#include "ai/library/BaseActor.h"
#include "platform/engine/Transform.h"

namespace qorvan::ai {

void ActorWorld::Register(BaseActor& actor) {
  // A repeated registration must not add a second entry, or searches would report the character
  // twice.
  if (std::find(actors_.begin(), actors_.end(), &actor) == actors_.end()) actors_.push_back(&actor);
}

void ActorWorld::Unregister(BaseActor& actor) {
  std::erase(actors_, &actor);
}

int ActorWorld::FindActors(const platform::engine::Vec3& position, float radius,
                           const BaseActor* ignore, bool includeDead,
                           std::vector<BaseActor*>& found) const {
  found.clear();
  for (BaseActor* actor : actors_) {
    // Passing null for ignore leaves nobody out, since the registry holds addresses of real
    // actors.
    if (actor == ignore || (!includeDead && !actor->IsAlive())) continue;
    if (glm::distance(actor->transform().position(), position) <= radius) found.push_back(actor);
  }
  return static_cast<int>(found.size());
}

}  // namespace qorvan::ai
