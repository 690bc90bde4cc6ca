#pragma once

namespace qorvan::ai {

class NodeRegistry;

// The sensing and combat actions of the node library.
void RegisterCombatNodes(NodeRegistry& registry);

}  // namespace qorvan::ai
