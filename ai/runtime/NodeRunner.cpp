/*
 * Runs the shared, const behaviour objects against one character's records. Each operation finds
 * the node in the brain, hands the behaviour a record to work on, and stores or removes that
 * record afterwards. Behaviours receive the mutable State, so the layer pointer is fetched again
 * after each such call instead of being reused.
 */
#include "ai/runtime/NodeRunner.h"

#include "ai/graph/Brain.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

namespace {

const ActionNode* FindAction(const State& state, int32_t id) {
  return state.Brain() ? state.Brain()->GetAction(id) : nullptr;
}

}  // namespace

NodeRunner::EnterHook NodeRunner::enterHook_ = nullptr;

void NodeRunner::SetEnterHook(EnterHook hook) {
  enterHook_ = hook;
}

void NodeRunner::Enter(State& state, int32_t layer, int32_t id) {
  const ActionNode* node = FindAction(state, id);
  LayerState* record = state.GetLayerState(layer);
  if (!node || !record) return;
  if (enterHook_) enterHook_(state, layer, *node);
  NodeState fresh;
  if (const BaseAction* action = node->Action()) action->Enter(state, layer, fresh.Values);
  // Stored before the extensions begin, so they can already find the action's record in the layer;
  // during the action's own Enter the fresh values exist only in the local copy.
  if ((record = state.GetLayerState(layer))) record->SetState(id, fresh);
  for (int32_t extension : node->Extensions) Begin(state, layer, extension);
}

void NodeRunner::Escape(State& state, int32_t layer, int32_t id) {
  const ActionNode* node = FindAction(state, id);
  LayerState* record = state.GetLayerState(layer);
  if (!node || !record) return;
  // A copy, all zero if the node has no record. What Exit writes into it is lost, since the record
  // is removed below.
  NodeState stored = record->GetActionState(id);
  if (const BaseAction* action = node->Action()) action->Exit(state, layer, stored.Values);
  // Extensions end after the action's Exit but before its record is removed, so they can still
  // read it.
  for (int32_t extension : node->Extensions) End(state, layer, extension);
  if ((record = state.GetLayerState(layer))) record->RemoveActionState(id);
}

AIResult NodeRunner::Update(State& state, int32_t layer, int32_t id, NodeState& nodeState) {
  const ActionNode* node = FindAction(state, id);
  // Built in place and returned by its one return: a result is made for every node update of
  // every character, and each moved-from copy would cost one more destruction of its value list.
  const BaseAction* action = node ? node->Action() : nullptr;
  // The action works directly on the caller's nodeState, unlike extensions, which work on copies.
  // While holding, the action is skipped and the result stays default, yet the extensions below
  // still update, so aiming or moving goes on through a hold.
  AIResult result =
      action && !nodeState.IsHolding ? action->Update(state, layer, nodeState.Values) : AIResult();
  if (node)
    for (int32_t extension : node->Extensions) UpdateExtension(state, layer, extension);
  return result;
}

void NodeRunner::Begin(State& state, int32_t layer, int32_t id) {
  const ExtensionNode* node = state.Brain() ? state.Brain()->GetExtension(id) : nullptr;
  if (!node || !state.GetLayerState(layer)) return;
  ExtensionState fresh;
  if (const BaseExtension* extension = node->Extension()) extension->Begin(state, layer, fresh);
  if (LayerState* record = state.GetLayerState(layer)) record->SetState(id, fresh);
}

void NodeRunner::UpdateExtension(State& state, int32_t layer, int32_t id) {
  const ExtensionNode* node = state.Brain() ? state.Brain()->GetExtension(id) : nullptr;
  LayerState* record = state.GetLayerState(layer);
  if (!node || !record) return;
  ExtensionState stored = record->GetExtensionState(id);
  if (const BaseExtension* extension = node->Extension()) extension->Update(state, layer, stored);
  // Writes the copy back, as otherwise the time and count the extension changed would be lost
  // before the next frame.
  if ((record = state.GetLayerState(layer))) record->SetState(id, stored);
}

void NodeRunner::End(State& state, int32_t layer, int32_t id) {
  const ExtensionNode* node = state.Brain() ? state.Brain()->GetExtension(id) : nullptr;
  LayerState* record = state.GetLayerState(layer);
  if (!node || !record) return;
  ExtensionState stored = record->GetExtensionState(id);
  if (const BaseExtension* extension = node->Extension()) extension->End(state, layer, stored);
  if ((record = state.GetLayerState(layer))) record->RemoveExtensionState(id);
}

}  // namespace qorvan::ai
