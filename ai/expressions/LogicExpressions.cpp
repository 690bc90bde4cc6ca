/*
 * Combines truth values for the graph and picks one of two values by a condition. Operands are
 * resolved through State::Dereference in list order, and the list nodes stop at the value that
 * decides the answer, so expressions after it do not run. The nodes hold only their operands; the
 * state comes from the caller.
 */
#include "ai/expressions/LogicExpressions.h"

#include "ai/expressions/ExpressionRules.h"
#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

NodeClass And::Describe() {
  return NodeClassBuilder<And>("And")
      .Folder("Boolean")
      .Field<&And::Values>("Values")
      .Offers(ValueType::Boolean)
      .MinimumCount(2);
}

Value And::Evaluate(int32_t /*id*/, State& state) const {
  for (const qorvan::ai::Value& value : Values)
    if (!state.Dereference(value).Bool()) return qorvan::ai::Value(false);
  // An empty list also gets through the loop without meeting a false value, so it is told apart
  // here and gives false.
  return qorvan::ai::Value(!Values.empty());
}

std::string And::GetText(const Brain& brain) const {
  return ListText(brain, Values, "And", " and ");
}

ValueType And::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass Or::Describe() {
  return NodeClassBuilder<Or>("Or")
      .Folder("Boolean")
      .Field<&Or::Values>("Values")
      .Offers(ValueType::Boolean, true)
      .MinimumCount(2);
}

Value Or::Evaluate(int32_t /*id*/, State& state) const {
  // The first true value ends the loop. An empty list never enters it and gives false.
  for (const qorvan::ai::Value& value : Values)
    if (state.Dereference(value).Bool()) return qorvan::ai::Value(true);
  return qorvan::ai::Value(false);
}

std::string Or::GetText(const Brain& brain) const {
  return ListText(brain, Values, "Or", " or ");
}

ValueType Or::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass Xor::Describe() {
  return NodeClassBuilder<Xor>("Xor")
      .Folder("Boolean")
      .Field<&Xor::Values>("Values")
      .Offers(ValueType::Boolean, true)
      .MinimumCount(2);
}

Value Xor::Evaluate(int32_t /*id*/, State& state) const {
  bool seenTrue = false;
  for (const qorvan::ai::Value& value : Values) {
    if (!state.Dereference(value).Bool()) continue;
    // A second true value settles the answer, and the rest stay unresolved. Three true values
    // therefore give false, where chaining a two-operand exclusive or would give true.
    if (seenTrue) return qorvan::ai::Value(false);
    seenTrue = true;
  }
  return qorvan::ai::Value(seenTrue);
}

std::string Xor::GetText(const Brain& brain) const {
  return ListText(brain, Values, "Xor", " xor ");
}

ValueType Xor::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass Not::Describe() {
  return NodeClassBuilder<Not>("Not")
      .Folder("Boolean")
      .Field<&Not::Value>("Value")
      .Offers(ValueType::Boolean)
      .NoFieldName();
}

Value Not::Evaluate(int32_t /*id*/, State& state) const {
  // Inside Not the plain name Value means the field, so the type has to be written with its
  // namespace.
  return qorvan::ai::Value(!state.Dereference(Value).Bool());
}

std::string Not::GetText(const Brain& brain) const {
  return "Not " + Value.GetText(&brain);
}

ValueType Not::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass Conditional::Describe() {
  return NodeClassBuilder<Conditional>("Conditional")
      .Field<&Conditional::Condition>("Condition")
      .Offers(ValueType::Boolean)
      .Field<&Conditional::IfTrue>("IfTrue")
      .Field<&Conditional::IfFalse>("IfFalse");
}

Value Conditional::Evaluate(int32_t /*id*/, State& state) const {
  // The condition is resolved first, then the chosen branch. The outer Dereference makes the
  // result the branch's resolved value, not the reference stored in the field.
  return state.Dereference(state.Dereference(Condition).Bool() ? IfTrue : IfFalse);
}

std::string Conditional::GetText(const Brain& brain) const {
  // Only the condition appears in the label; the branches do not.
  return "Conditional(" + Condition.GetText(&brain) + ")";
}

ValueType Conditional::GetReturnType(const Brain& brain) const {
  // Which branch will be taken is not known without a state, so the kind is read from IfTrue alone
  // and IfFalse is not consulted.
  return brain.GetValueType(IfTrue);
}

}  // namespace qorvan::ai
