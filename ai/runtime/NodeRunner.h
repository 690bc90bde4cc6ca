#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/runtime/NodeState.h"

namespace qorvan::ai {

class ActionNode;
class State;

// Starts, updates and stops the behaviour objects of action and extension nodes for one
// character, keeping their per-character records in the layer's state. Ids that name no node
// of the character's brain are skipped.
struct NodeRunner {
  // ActionNode: enter with fresh records, then begin the listed extensions.
  static void Enter(State& state, int32_t layer, int32_t id);
  // ActionNode: exit with the stored record, end the listed extensions, drop the node's state.
  static void Escape(State& state, int32_t layer, int32_t id);
  // ActionNode: the action's update unless holding (else Nothing), then every listed extension's.
  static AIResult Update(State& state, int32_t layer, int32_t id, NodeState& nodeState);

  // ExtensionNode operations.
  static void Begin(State& state, int32_t layer, int32_t id);
  static void UpdateExtension(State& state, int32_t layer, int32_t id);
  static void End(State& state, int32_t layer, int32_t id);

  // Called each time a character enters an action node, before the node's own Enter; one for
  // the whole run (the --trace-ai option), none by default. Kept to a plain function so the
  // hot path pays one test of a pointer.
  using EnterHook = void (*)(const State& state, int32_t layer, const ActionNode& node);
  static void SetEnterHook(EnterHook hook);

 private:
  static EnterHook enterHook_;
};

}  // namespace qorvan::ai
