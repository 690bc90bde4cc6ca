/*
 * Keeps the list of enabled characters and answers radius searches over it, using the grid to
 * narrow the candidates and an exact distance test to decide.
 */
#include "ai/actor/ActorWorld.h"

#include <algorithm>

#include "ai/actor/BaseActor.h"
#include "platform/engine/Transform.h"

namespace qorvan::ai {

void ActorWorld::Register(BaseActor& actor) {
  if (std::find(actors_.begin(), actors_.end(), &actor) != actors_.end()) return;
  actors_.push_back(&actor);
  ++membership_;
}

// Removal shifts later indices, so the membership change is what makes the grid rebuild instead of
// pointing at the wrong characters.
void ActorWorld::Unregister(BaseActor& actor) {
  if (std::erase(actors_, &actor) > 0) ++membership_;
}

int ActorWorld::FindActors(const platform::engine::Vec3& position, float radius,
                           const BaseActor* ignore, bool includeDead,
                           std::vector<BaseActor*>& found) const {
  found.clear();
  auto consider = [&](BaseActor* actor) {
    if (actor == ignore || (!includeDead && !actor->IsAlive())) return;
    if (glm::distance(actor->transform().position(), position) <= radius) found.push_back(actor);
  };
  // Candidates compares ground positions only; consider then applies the full 3D distance.
  if (grid_.Candidates(actors_, membership_, position, radius, candidates_)) {
    for (uint32_t i : candidates_) consider(actors_[i]);
  } else {
    for (BaseActor* actor : actors_) consider(actor);
  }
  return static_cast<int>(found.size());
}

}  // namespace qorvan::ai
