/*
 * Hands each movement node class to the registry by its type, one Register call per class, and
 * keeps no state of its own.
 */
#include "ai/library/movement/MovementNodes.h"

#include "ai/library/movement/Approach.h"
#include "ai/library/movement/CoverFinder.h"
#include "ai/library/movement/FindClosestCover.h"
#include "ai/library/movement/MaintainDistance.h"
#include "ai/library/movement/MaintainDistanceExtension.h"
#include "ai/library/movement/MoveDistanceFrom.h"
#include "ai/library/movement/MoveToRandomAgainst.h"
#include "ai/library/movement/MoveToRandomFrom.h"
#include "ai/library/movement/QueryCovers.h"
#include "ai/library/movement/TakeCover.h"

namespace qorvan::ai {

// Only the classes listed here are registered by this call; a new one needs its include above and
// a line below.
void RegisterMovementNodes(NodeRegistry& registry) {
  registry.Register<Approach>();
  registry.Register<MaintainDistance>();
  // The extension goes through the same Register template as the actions.
  registry.Register<MaintainDistanceExtension>();
  registry.Register<MoveDistanceFrom>();
  registry.Register<MoveToRandomAgainst>();
  registry.Register<MoveToRandomFrom>();
  registry.Register<TakeCover>();
  registry.Register<FindClosestCover>();
  registry.Register<FindCoverAgainst>();
  registry.Register<FindCoverFrom>();
  registry.Register<QueryCovers>();
}

}  // namespace qorvan::ai
