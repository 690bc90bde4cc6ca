#include "app/brain/GameNodes.h"

#include "ai/actions/CoreActions.h"
#include "ai/expressions/CoreExpressions.h"
#include "ai/library/functions/FunctionNodes.h"
#include "ai/runtime/LayerActions.h"
#include "ai/scene/SceneNodes.h"

namespace qorvan::brain {

void RegisterGameNodes(ai::NodeRegistry& registry) {
  ai::RegisterRuntimeNodes(registry);
  ai::RegisterCoreActions(registry);
  ai::RegisterCoreExpressions(registry);
  ai::RegisterSceneNodes(registry);
  ai::RegisterFunctionNodes(registry);
}

}  // namespace qorvan::brain
