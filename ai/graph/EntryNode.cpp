/*
 * Adds the Init transition to the trigger lookup and clean-up inherited from TriggeredNode.
 */
#include "ai/graph/EntryNode.h"

namespace qorvan::ai {

bool EntryNode::ContainsTrigger(int32_t id) const {
  return (id != 0 && Init == id) || TriggeredNode::ContainsTrigger(id);
}

void EntryNode::ClearValue(int32_t id) {
  if (Init == id) Init = 0;
  TriggeredNode::ClearValue(id);
}

}  // namespace qorvan::ai
