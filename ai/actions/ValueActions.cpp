/*
 * Changes the graph variables a character holds, as single values or arrays, and writes values to
 * the log. Each Update dereferences its input against the State, applies the result to
 * State.Values under the variable's ID and finishes at once. IDs below 1 name no variable, so the
 * actions that write one then leave the state alone. Array edits build new storage, because other
 * values may share the old one.
 */
#include "ai/actions/ValueActions.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/engine/Log.h"

namespace qorvan::ai {

NodeClass SetValue::Describe() {
  return NodeClassBuilder<SetValue>("SetValue")
      .Success("Done")
      .Immediate()
      .Field<&SetValue::Variable>("Variable")
      .Field<&SetValue::Value>("Value");
}

AIResult SetValue::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  // The right side of an assignment is evaluated first, so whatever Dereference stores is done
  // before the slot is looked up.
  if (Variable.ID >= 1) state.Values[Variable.ID] = state.Dereference(Value);
  return AIResult::Finish();
}

NodeClass AddTo::Describe() {
  return NodeClassBuilder<AddTo>("AddTo")
      .Folder("Array")
      .Success("Done")
      .Immediate()
      .Field<&AddTo::Variable>("Variable")
      .Field<&AddTo::Value>("Value");
}

AIResult AddTo::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  if (Variable.ID < 1) return AIResult::Finish();
  // The element is evaluated before the variable is read, so a change to the variable made during
  // that evaluation is included in the array extended below.
  const qorvan::ai::Value element = state.Dereference(Value);
  const qorvan::ai::Value current = state.GetValue(Variable.ID);
  // The storage may be shared with a brain constant or another character's value, so it is
  // copied (one element longer) rather than written in place.
  ValueArray array = current.Type == ValueType::Array ? current.Array : nullptr;
  int32_t count = current.Type == ValueType::Array ? current.Count() : 0;
  // The recorded count may exceed the storage: a count of 5 over 3 stored elements becomes 3, so
  // the new element goes right after the last real one.
  if (array && static_cast<size_t>(count) > array->size())
    count = static_cast<int32_t>(array->size());
  qorvan::ai::Value::Add(array, count, element);
  // The array's element type is taken from the newest element, whatever it was before.
  state.Values[Variable.ID] = qorvan::ai::Value(std::move(array), count, element.Type);
  return AIResult::Finish();
}

NodeClass RemoveFrom::Describe() {
  return NodeClassBuilder<RemoveFrom>("RemoveFrom")
      .Folder("Array")
      .Success("Done")
      .Immediate()
      .Field<&RemoveFrom::Variable>("Variable")
      .Field<&RemoveFrom::Value>("Value");
}

AIResult RemoveFrom::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  if (Variable.ID < 1) return AIResult::Finish();
  // A variable that is missing or holds no array ends the action here, before the value to remove
  // is evaluated and without creating an entry through operator[].
  const qorvan::ai::Value* stored = state.Values.find(Variable.ID);
  if (!stored || stored->Type != ValueType::Array) return AIResult::Finish();
  const qorvan::ai::Value removed = state.Dereference(Value);
  // Evaluating the value may have stored others and moved this one: find it again.
  qorvan::ai::Value& array = state.Values[Variable.ID];
  const size_t count =
      array.Array ? std::min(static_cast<size_t>(std::max(array.Count(), 0)), array.Array->size())
                  : 0;
  // Survivors go into a new vector in their old order, so others sharing the storage keep their
  // elements. Removing 2 from [2, 5, 2] leaves [5] with a count of 1.
  auto kept = std::make_shared<std::vector<qorvan::ai::Value>>();
  kept->reserve(count);
  for (size_t i = 0; i < count; ++i)
    if (!(*array.Array)[i].Equals(removed)) kept->push_back((*array.Array)[i]);
  // The size must be read before kept is moved from, which leaves the pointer null.
  const int32_t left = static_cast<int32_t>(kept->size());
  array = qorvan::ai::Value(ValueArray(std::move(kept)), left, array.SubType);
  return AIResult::Finish();
}

NodeClass Log::Describe() {
  return NodeClassBuilder<Log>("Log").Success("Done").Immediate().Field<&Log::Value>("Value");
}

AIResult Log::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  // HasStarted keeps a node that is updated again from logging its text twice.
  if (!values.HasStarted) {
    values.HasStarted = true;
    const qorvan::ai::Value text = state.Dereference(Value);
    if (text.Type == ValueType::Text)
      platform::engine::Log::Info(text.TextView());
    else
      platform::engine::Log::Info(text.GetText(state.Brain()));
  }
  return AIResult::Finish();
}

}  // namespace qorvan::ai
