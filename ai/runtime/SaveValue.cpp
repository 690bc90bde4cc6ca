/*
 * Resolves a value against a running character's state, stores it under a graph variable id and
 * yields it as the expression's own result, which is how State::EvaluateSave runs a trigger's or a
 * layer's saves.
 */
#include "ai/runtime/SaveValue.h"

#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

SaveValue::SaveValue(const Brain& brain, int32_t variable) : Variable(variable) {
  if (const qorvan::ai::Variable* found = brain.GetVariable(variable)) Value = found->Value;
}

NodeClass SaveValue::Describe() {
  return NodeClassBuilder<SaveValue>("SaveValue")
      .Field<&SaveValue::Variable>("Variable")
      .NoFieldName()
      .Field<&SaveValue::Value>("Value")
      .NoFieldName()
      .NoConstant();
}

Value SaveValue::Evaluate(int32_t /*id*/, State& state) const {
  qorvan::ai::Value resolved = state.Dereference(Value);
  // Variable 0, the default, stores nothing, and an Unknown result leaves the earlier stored value
  // in place, though it is still returned.
  if (resolved.Type != ValueType::Unknown && Variable >= 1) state.Values[Variable] = resolved;
  return resolved;
}

std::string SaveValue::GetText(const Brain& brain) const {
  return "SaveValue(" + Value.GetText(&brain) + ")";
}

ValueType SaveValue::GetReturnType(const Brain& brain) const {
  return brain.GetValueType(Value);
}

}  // namespace qorvan::ai
