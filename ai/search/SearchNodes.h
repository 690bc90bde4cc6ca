#pragma once

#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai {

// The search for a lost target, by class name.
void RegisterSearchNodes(NodeRegistry& registry);

}  // namespace qorvan::ai
