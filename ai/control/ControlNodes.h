#pragma once

namespace qorvan::ai {

class NodeRegistry;

// The character control actions and extensions.
void RegisterControlNodes(NodeRegistry& registry);

}  // namespace qorvan::ai
