/*
 * Fills a NodeRegistry with the general-purpose expression classes, one Register call for each.
 * The function keeps no state of its own; what it adds lives in the registry the caller passes in.
 */
#include "ai/expressions/CoreExpressions.h"

#include "ai/expressions/ArithmeticExpressions.h"
#include "ai/expressions/ArrayExpressions.h"
#include "ai/expressions/ClampingExpressions.h"
#include "ai/expressions/ComparisonExpressions.h"
#include "ai/expressions/DistanceExpressions.h"
#include "ai/expressions/LogicExpressions.h"
#include "ai/expressions/ObjectExpressions.h"
#include "ai/expressions/PositionExpressions.h"
#include "ai/expressions/RandomExpressions.h"
#include "ai/runtime/SaveValue.h"

namespace qorvan::ai {

// Nothing here discovers classes by itself: a new general-purpose expression joins the set only
// when its header is included above and a line is added to this list.
void RegisterCoreExpressions(NodeRegistry& registry) {
  // The calls pass a type and nothing else, so a class has to carry its own description, which the
  // expression classes do in their static Describe().
  registry.Register<And>();
  registry.Register<Or>();
  registry.Register<Xor>();
  registry.Register<Not>();
  registry.Register<Equal>();
  registry.Register<NotEqual>();
  registry.Register<Greater>();
  registry.Register<GreaterEqual>();
  registry.Register<Less>();
  registry.Register<LessEqual>();
  registry.Register<Add>();
  registry.Register<Subtract>();
  registry.Register<Divide>();
  registry.Register<Inc>();
  registry.Register<Dec>();
  // Short names such as Min, Max and Distance mean the classes of qorvan::ai, because this
  // function is defined inside that namespace.
  registry.Register<Min>();
  registry.Register<Max>();
  registry.Register<Clamp>();
  registry.Register<WrapOver>();
  registry.Register<Random>();
  registry.Register<Chance>();
  registry.Register<ChanceConditional>();
  registry.Register<Conditional>();
  registry.Register<Count>();
  registry.Register<IsEmpty>();
  registry.Register<IsNotEmpty>();
  registry.Register<Index>();
  registry.Register<IndexOf>();
  registry.Register<Contains>();
  registry.Register<AveragePosition>();
  registry.Register<IsNull>();
  registry.Register<IsNotNull>();
  registry.Register<GetPosition>();
  registry.Register<GetPositions>();
  registry.Register<Distance>();
  registry.Register<DistanceTo>();
  registry.Register<IsWithinRange>();
  registry.Register<DirectionFrom>();
  registry.Register<DirectionTo>();
  // The runner evaluates saves itself, so the class lives with it; a registry filled with the
  // runtime nodes as well keeps the one descriptor.
  registry.Register<SaveValue>();
}

}  // namespace qorvan::ai
