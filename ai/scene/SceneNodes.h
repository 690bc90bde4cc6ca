#pragma once

#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai {

// The graph nodes that act on the scene around a character (objects, animation, events to
// others) and sense it (characters, covers, grenades, sight, ground), by class name.
void RegisterSceneNodes(NodeRegistry& registry);

}  // namespace qorvan::ai
