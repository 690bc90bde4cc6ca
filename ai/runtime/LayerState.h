#pragma once

#include <cstdint>
#include <vector>

#include "ai/nodes/ExtensionState.h"
#include "ai/runtime/EventDesc.h"
#include "ai/runtime/NodeState.h"
#include "ai/runtime/NodeTable.h"

namespace qorvan::ai {

// One character's run-time record of one brain layer: where it is, the states of its active
// nodes and extensions, its freeze value and its two event lists. Every frame of every character
// reads the fields up to the first node states, so they are declared together at the front and
// the states are kept inside the record (see NodeTable) rather than behind pointers.
class LayerState {
 public:
  // The current action node, the deepest one when nested; 0 = none.
  int32_t CurrentNode = 0;
  bool IsFreezingAboveLayers = false;
  bool HasFreezeValue = false;
  bool IsEntry = true;

 private:
  bool _isUpdating = false;

 public:
  std::vector<EventDesc> CurrentEvents;
  std::vector<EventDesc> FutureEvents;
  // Active action nodes and extensions by id, in insertion order.
  NodeTable<NodeState, 3> ActionStates;
  NodeTable<ExtensionState, 4> ExtensionStates;

  LayerState();

  // The node's state, or an all-zero one.
  NodeState GetActionState(int32_t id) const;
  // Null when the node has no state.
  NodeState* FindActionState(int32_t id);
  void SetState(int32_t id, const NodeState& state);
  void RemoveActionState(int32_t id);
  ExtensionState GetExtensionState(int32_t id) const;
  void SetState(int32_t id, const ExtensionState& state);
  void RemoveExtensionState(int32_t id);

  // Queues an event: for the next update while this layer is updating, else for the coming one.
  void Add(const EventDesc& desc);
  void BeginUpdate();
  void EndUpdate();
  bool IsUpdating() const { return _isUpdating; }
  // Back to the entry: no current node.
  void ReInit();
  // Back to the entry with no node or extension states and no freeze value; events stay.
  void ResetToEntry();
  // ResetToEntry with both event lists emptied.
  void Reset();
};

}  // namespace qorvan::ai
