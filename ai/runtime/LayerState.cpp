/*
 * Keeps a layer's active node and extension states in parallel key and state vectors, and
 * double-buffers its events. Store and Remove change both vectors of a pair together, so an index
 * names the same node in each. State::updateLayer brackets its work with BeginUpdate and
 * EndUpdate: events added in between wait in FutureEvents and become current at the end, so the
 * list being searched does not grow under the search.
 */
#include "ai/runtime/LayerState.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qorvan::ai {

namespace {

// Events a layer usually holds at once; reserved so that queuing them allocates nothing.
constexpr size_t kEventReserve = 16;
constexpr size_t kStateReserve = 8;

long IndexOf(const std::vector<int32_t>& keys, int32_t id) {
  const auto it = std::find(keys.begin(), keys.end(), id);
  return it == keys.end() ? -1 : static_cast<long>(std::distance(keys.begin(), it));
}

template <class T>
void Store(std::vector<int32_t>& keys, std::vector<T>& states, int32_t id, const T& state) {
  const long index = IndexOf(keys, id);
  // An id already present is overwritten in place, which keeps keys unique and their order
  // unchanged.
  if (index >= 0) {
    states[static_cast<size_t>(index)] = state;
    return;
  }
  keys.push_back(id);
  states.push_back(state);
}

template <class T>
void Remove(std::vector<int32_t>& keys, std::vector<T>& states, int32_t id) {
  const long index = IndexOf(keys, id);
  if (index < 0) return;
  keys.erase(keys.begin() + index);
  states.erase(states.begin() + index);
}

}  // namespace

LayerState::LayerState() {
  ActiveActions.reserve(kStateReserve);
  ActionStates.reserve(kStateReserve);
  ActiveExtensions.reserve(kStateReserve);
  ExtensionStates.reserve(kStateReserve);
  CurrentEvents.reserve(kEventReserve);
  FutureEvents.reserve(kEventReserve);
}

NodeState LayerState::GetActionState(int32_t id) const {
  const long index = IndexOf(ActiveActions, id);
  return index < 0 ? NodeState() : ActionStates[static_cast<size_t>(index)];
}

// The pointer goes stale when SetState adds an entry or a state is removed, so do not keep it
// across calls into node code.
NodeState* LayerState::FindActionState(int32_t id) {
  const long index = IndexOf(ActiveActions, id);
  return index < 0 ? nullptr : &ActionStates[static_cast<size_t>(index)];
}

void LayerState::SetState(int32_t id, const NodeState& state) {
  Store(ActiveActions, ActionStates, id, state);
}

void LayerState::RemoveActionState(int32_t id) {
  Remove(ActiveActions, ActionStates, id);
}

ExtensionState LayerState::GetExtensionState(int32_t id) const {
  const long index = IndexOf(ActiveExtensions, id);
  return index < 0 ? ExtensionState() : ExtensionStates[static_cast<size_t>(index)];
}

void LayerState::SetState(int32_t id, const ExtensionState& state) {
  Store(ActiveExtensions, ExtensionStates, id, state);
}

void LayerState::RemoveExtensionState(int32_t id) {
  Remove(ActiveExtensions, ExtensionStates, id);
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
  CurrentEvents.clear();
  // The clear must come first: the swap then hands over the waiting events and leaves FutureEvents
  // empty, with both buffers keeping their capacity. If A was current and B arrived during the
  // update, the next one sees only B.
  std::swap(CurrentEvents, FutureEvents);
}

void LayerState::ReInit() {
  CurrentNode = 0;
  IsEntry = true;
}

void LayerState::ResetToEntry() {
  ReInit();
  ActiveActions.clear();
  ActionStates.clear();
  ActiveExtensions.clear();
  ExtensionStates.clear();
  IsFreezingAboveLayers = false;
  HasFreezeValue = false;
}

void LayerState::Reset() {
  ResetToEntry();
  CurrentEvents.clear();
  FutureEvents.clear();
}

}  // namespace qorvan::ai
