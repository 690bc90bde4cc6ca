/*
 * Stores one layer's node and extension records and double-buffers its events. Between BeginUpdate
 * and EndUpdate, Add fills the future list, so the current list does not change under a caller
 * walking it; EndUpdate then makes the future list current.
 */
#include "ai/runtime/LayerState.h"

#include <utility>

namespace qorvan::ai {

namespace {

// Events a layer usually holds at once; reserved so that queuing them allocates nothing.
constexpr size_t kEventReserve = 16;

}  // namespace

LayerState::LayerState() {
  CurrentEvents.reserve(kEventReserve);
  FutureEvents.reserve(kEventReserve);
}

NodeState LayerState::GetActionState(int32_t id) const {
  const NodeState* state = ActionStates.Find(id);
  return state ? *state : NodeState();
}

// Points into the table itself: adding or removing a record may move others, so look it up again
// afterwards.
NodeState* LayerState::FindActionState(int32_t id) {
  return ActionStates.Find(id);
}

void LayerState::SetState(int32_t id, const NodeState& state) {
  ActionStates.Set(id, state);
}

void LayerState::RemoveActionState(int32_t id) {
  ActionStates.Remove(id);
}

ExtensionState LayerState::GetExtensionState(int32_t id) const {
  const ExtensionState* state = ExtensionStates.Find(id);
  return state ? *state : ExtensionState();
}

void LayerState::SetState(int32_t id, const ExtensionState& state) {
  ExtensionStates.Set(id, state);
}

void LayerState::RemoveExtensionState(int32_t id) {
  ExtensionStates.Remove(id);
}

void LayerState::Add(const EventDesc& desc) {
  (_isUpdating ? FutureEvents : CurrentEvents).push_back(desc);
}

void LayerState::BeginUpdate() {
  _isUpdating = true;
  FutureEvents.clear();
}

void LayerState::EndUpdate() {
  _isUpdating = false;
  // With A current and B queued during the update, A is dropped, B becomes current and the future
  // list is left empty, both lists keeping their capacity.
  CurrentEvents.clear();
  std::swap(CurrentEvents, FutureEvents);
}

void LayerState::ReInit() {
  CurrentNode = 0;
  IsEntry = true;
}

void LayerState::ResetToEntry() {
  ReInit();
  ActionStates.Clear();
  ExtensionStates.Clear();
  IsFreezingAboveLayers = false;
  HasFreezeValue = false;
}

void LayerState::Reset() {
  ResetToEntry();
  CurrentEvents.clear();
  FutureEvents.clear();
}

}  // namespace qorvan::ai
