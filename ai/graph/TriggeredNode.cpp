/*
 * Keeps a node's ordered list of transition ids, while the transitions themselves are looked up in
 * the Brain.
 */
#include "ai/graph/TriggeredNode.h"

#include <algorithm>

#include "ai/graph/Brain.h"

namespace qorvan::ai {

bool TriggeredNode::ContainsTrigger(int32_t id) const {
  return std::find(Triggers.begin(), Triggers.end(), id) != Triggers.end();
}

void TriggeredNode::ClearSaves(Brain& brain) {
  // Ids the brain does not resolve are skipped.
  for (int32_t id : Triggers)
    if (NodeTrigger* trigger = brain.GetNodeTrigger(id)) trigger->Saves.clear();
}

void TriggeredNode::ClearValue(int32_t id) {
  std::erase(Triggers, id);
  LayerNode::ClearValue(id);
}

}  // namespace qorvan::ai
