#include "ai/library/ActorWorld.h"

#include <algorithm>

namespace qorvan::ai {

void ActorWorld::Register(BaseActor& actor) {
  if (std::find(actors_.begin(), actors_.end(), &actor) == actors_.end()) actors_.push_back(&actor);
}

void ActorWorld::Unregister(BaseActor& actor) {
  std::erase(actors_, &actor);
}

}  // namespace qorvan::ai
