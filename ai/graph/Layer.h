#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/graph/EntryNode.h"
#include "ai/graph/TriggeredNode.h"

namespace qorvan::ai {

// One of a brain's concurrently running layers. The id lists name every action, expression and
// comment placed in the layer at any nesting level.
class Layer {
 public:
  std::string Name;
  bool IsFreezingLayersAbove = false;
  std::vector<int32_t> Actions;
  std::vector<int32_t> Expressions;
  // Save expressions evaluated on every update of the layer (RebuildSaveDatabase fills this).
  std::vector<int32_t> GlobalSaves;
  std::vector<int32_t> Comments;
  EntryNode Entry;
  TriggeredNode Any;
};

}  // namespace qorvan::ai
