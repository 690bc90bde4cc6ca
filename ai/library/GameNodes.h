#pragma once

#include "ai/nodes/NodeRegistry.h"

namespace qorvan::brain {

// Every node class the game's brains may name. Each node library adds its classes here as it
// comes into the game; a brain naming a class that is not here loads with that node's behaviour
// left out.
void RegisterGameNodes(ai::NodeRegistry& registry);

}  // namespace qorvan::brain
