#pragma once

#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai {

// The actions that move a character and take covers, and the extension that keeps a distance,
// by class name.
void RegisterMovementNodes(NodeRegistry& registry);

}  // namespace qorvan::ai
