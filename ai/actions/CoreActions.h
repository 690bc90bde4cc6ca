#pragma once

#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai {

// The general-purpose graph actions (branching, waiting, values, events, the target), by class
// name.
void RegisterCoreActions(NodeRegistry& registry);

}  // namespace qorvan::ai
