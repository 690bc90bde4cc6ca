/*
 * Implements actions that change the LayerState of the layer running them, and registers them
 * together with the SaveValue expression. The freeze actions write an override that
 * State::updateLayer reads, in place of the layer's design setting, after the levels have run. The
 * restart actions leave or replace the current node and return Triggered, which makes
 * State::updateSpecificLayer report a transition without looking up a trigger.
 */
#include "ai/runtime/LayerActions.h"

#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/SaveValue.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

namespace {

AIResult SetFreeze(State& state, int32_t layer, bool freezing) {
  if (LayerState* record = state.GetLayerState(layer)) {
    record->IsFreezingAboveLayers = freezing;
    // From here the override outranks the design flag, for false as well as true, until
    // ResetToEntry clears it; ReInit does not.
    record->HasFreezeValue = true;
  }
  return AIResult::Finish();
}

}  // namespace

NodeClass FreezeAboveLayers::Describe() {
  return NodeClassBuilder<FreezeAboveLayers>("FreezeAboveLayers")
      .Folder("Layer")
      .Success("Done")
      .Immediate();
}

AIResult FreezeAboveLayers::Update(State& state, int32_t layer, ActionState& /*values*/) const {
  return SetFreeze(state, layer, true);
}

NodeClass UnfreezeAboveLayers::Describe() {
  return NodeClassBuilder<UnfreezeAboveLayers>("UnfreezeAboveLayers")
      .Folder("Layer")
      .Success("Done")
      .Immediate();
}

AIResult UnfreezeAboveLayers::Update(State& state, int32_t layer, ActionState& /*values*/) const {
  return SetFreeze(state, layer, false);
}

NodeClass RestartLayer::Describe() {
  return NodeClassBuilder<RestartLayer>("RestartLayer").Folder("Layer").Immediate();
}

AIResult RestartLayer::Update(State& state, int32_t layer, ActionState& /*values*/) const {
  // The node running this action is left properly, or its extensions would never end.
  state.LeaveCurrentNode(layer);
  if (LayerState* record = state.GetLayerState(layer)) record->ReInit();
  return AIResult(AIResultType::Triggered);
}

NodeClass RestartNode::Describe() {
  return NodeClassBuilder<RestartNode>("RestartNode").Folder("Layer").Immediate();
}

AIResult RestartNode::Update(State& state, int32_t layer, ActionState& /*values*/) const {
  const ActionNode* current =
      state.Brain() ? state.Brain()->GetAction(state.GetCurrentNode(layer)) : nullptr;
  // Inside a super action, going to the parent makes it the current node again, which is the
  // condition for its entry to pick a child. At the top level the layer itself goes back to its
  // entry.
  if (current && current->Parent != 0 && state.Brain()->GetAction(current->Parent)) {
    state.Go(layer, current->Parent);
  } else {
    state.LeaveCurrentNode(layer);
    if (LayerState* record = state.GetLayerState(layer)) record->ReInit();
  }
  return AIResult(AIResultType::Triggered);
}

void RegisterRuntimeNodes(NodeRegistry& registry) {
  registry.Register<FreezeAboveLayers>();
  registry.Register<UnfreezeAboveLayers>();
  registry.Register<RestartLayer>();
  registry.Register<RestartNode>();
  registry.Register<SaveValue>();
}

}  // namespace qorvan::ai
