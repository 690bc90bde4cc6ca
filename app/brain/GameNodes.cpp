#include "app/brain/GameNodes.h"

#include "ai/actions/CoreActions.h"
#include "ai/expressions/CoreExpressions.h"
#include "ai/runtime/LayerActions.h"

namespace qorvan::brain {

void RegisterGameNodes(ai::NodeRegistry& registry) {
  ai::RegisterRuntimeNodes(registry);
  ai::RegisterCoreActions(registry);
  ai::RegisterCoreExpressions(registry);
}

}  // namespace qorvan::brain
