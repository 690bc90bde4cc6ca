/*
 * Passes one registry, owned by the caller, through the register function of each node library in
 * turn, runtime nodes first and movement nodes last, so that a single call gathers the node
 * classes of nine libraries.
 */
#include "ai/library/GameNodes.h"

#include "ai/actions/CoreActions.h"
#include "ai/control/ControlNodes.h"
#include "ai/expressions/CoreExpressions.h"
#include "ai/library/combat/CombatNodes.h"
#include "ai/library/functions/FunctionNodes.h"
#include "ai/library/movement/MovementNodes.h"
#include "ai/runtime/LayerActions.h"
#include "ai/scene/SceneNodes.h"
#include "ai/search/SearchNodes.h"

namespace qorvan::brain {

void RegisterGameNodes(ai::NodeRegistry& registry) {
  ai::RegisterRuntimeNodes(registry);
  ai::RegisterCoreActions(registry);
  ai::RegisterCoreExpressions(registry);
  ai::RegisterSceneNodes(registry);
  ai::RegisterFunctionNodes(registry);
  ai::RegisterControlNodes(registry);
  ai::RegisterCombatNodes(registry);
  ai::RegisterSearchNodes(registry);
  ai::RegisterMovementNodes(registry);
}

}  // namespace qorvan::brain
