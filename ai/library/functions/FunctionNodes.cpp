/*
 * Enters seven expression node classes into the registry it is given, one Register call for each;
 * classes are named by type, so their headers have to be included here.
 */
#include "ai/library/functions/FunctionNodes.h"

#include "ai/library/functions/ArithmeticFunctions.h"
#include "ai/library/functions/FindActors.h"
#include "ai/library/functions/IsCoverValidAgainst.h"
#include "ai/library/functions/RaycastFunctions.h"
#include "ai/library/functions/RelativeDirection.h"

namespace qorvan::ai {

void RegisterFunctionNodes(NodeRegistry& registry) {
  registry.Register<Average>();
  registry.Register<Multiply>();
  registry.Register<FindActors>();
  registry.Register<IsCoverValidAgainst>();
  registry.Register<IsRaycastObstructed>();
  registry.Register<IsRaycastNotObstructed>();
  registry.Register<RelativeDirection>();
}

}  // namespace qorvan::ai
