#pragma once

#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai {

// The general-purpose graph expressions (logic, comparisons, arithmetic, clamping, random
// choices, lists, objects, positions, distances, directions, saving a value), by class name.
void RegisterCoreExpressions(NodeRegistry& registry);

}  // namespace qorvan::ai
