#pragma once

#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai {

// The library's expression functions (averages and products, the actor search, cover validity,
// line of fire, directions relative to the body), by class name.
void RegisterFunctionNodes(NodeRegistry& registry);

}  // namespace qorvan::ai
