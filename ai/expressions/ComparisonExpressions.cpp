/*
 * Evaluates the equality and ordering nodes of the graph, which hold the first value of a list
 * against the later ones. The equality nodes share AllEqualTo and the ordering nodes share
 * Ordered, so a node's own Evaluate only picks the expected result or the comparison to apply.
 * Operands are resolved through State::Dereference one at a time from the front, and the walk ends
 * once the answer is settled, leaving the rest unresolved.
 */
#include "ai/expressions/ComparisonExpressions.h"

#include <functional>

#include "ai/expressions/ExpressionRules.h"
#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

namespace {

// Compares the first value with each later one by IsEqual; stops at the first result that is
// not `expected`.
bool AllEqualTo(State& state, const std::vector<Value>& values, bool expected) {
  // An empty list gives false whichever result is expected, which is why NotEqual tests for
  // emptiness itself. A single value has nothing to be compared with and gives true.
  if (values.empty()) return false;
  const Value first = state.Dereference(values[0]);
  // Later values are not compared with each other: 1, 2, 2 with `expected` false gives true,
  // because neither 2 equals the 1.
  for (size_t i = 1; i < values.size(); ++i)
    if (first.IsEqual(state.Dereference(values[i])) != expected) return false;
  return true;
}

// Order is called as holds(first, other), so the first value is the left operand throughout. With
// std::greater the list 5, 3, 4 is true, since 5 > 3 and 5 > 4, although 3 > 4 does not hold.
template <class Order>
Value Ordered(State& state, const std::vector<Value>& values, Order holds) {
  if (values.empty()) return Value(false);
  const Value first = state.Dereference(values[0]);
  // A first value that is not a Float settles the answer before any other operand is resolved. A
  // lone Float skips the loop and gives true.
  if (first.Type != ValueType::Float) return Value(false);
  for (size_t i = 1; i < values.size(); ++i) {
    const Value other = state.Dereference(values[i]);
    // The type is tested before the comparison so that Float() is read from Float values only.
    if (other.Type != ValueType::Float || !holds(first.Float(), other.Float())) return Value(false);
  }
  return Value(true);
}

template <class T>
NodeClass DescribeEquality(const char* name) {
  return NodeClassBuilder<T>(name)
      .Folder("Comparison")
      .template Field<&T::Values>("Values")
      .MinimumCount(2);
}

template <class T>
NodeClass DescribeOrder(const char* name) {
  // Float is offered because Ordered gives false for any other kind.
  return NodeClassBuilder<T>(name)
      .Folder("Comparison")
      .template Field<&T::Values>("Values")
      .Offers(ValueType::Float, true)
      .MinimumCount(2);
}

}  // namespace

NodeClass Equal::Describe() {
  return DescribeEquality<Equal>("Equal");
}

Value Equal::Evaluate(int32_t /*id*/, State& state) const {
  return Value(AllEqualTo(state, Values, true));
}

std::string Equal::GetText(const Brain& brain) const {
  return ListText(brain, Values, "Equal", " = ");
}

ValueType Equal::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass NotEqual::Describe() {
  return DescribeEquality<NotEqual>("NotEqual");
}

Value NotEqual::Evaluate(int32_t /*id*/, State& state) const {
  // An empty list has no equal pair either.
  return Value(Values.empty() || AllEqualTo(state, Values, false));
}

std::string NotEqual::GetText(const Brain& brain) const {
  return ListText(brain, Values, "NotEqual", " != ");
}

ValueType NotEqual::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass Greater::Describe() {
  return DescribeOrder<Greater>("Greater");
}

Value Greater::Evaluate(int32_t /*id*/, State& state) const {
  return Ordered(state, Values, std::greater<float>());
}

std::string Greater::GetText(const Brain& brain) const {
  return ListText(brain, Values, "Greater", " > ");
}

ValueType Greater::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass GreaterEqual::Describe() {
  return DescribeOrder<GreaterEqual>("GreaterEqual");
}

Value GreaterEqual::Evaluate(int32_t /*id*/, State& state) const {
  return Ordered(state, Values, std::greater_equal<float>());
}

ValueType GreaterEqual::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass Less::Describe() {
  return DescribeOrder<Less>("Less");
}

Value Less::Evaluate(int32_t /*id*/, State& state) const {
  return Ordered(state, Values, std::less<float>());
}

std::string Less::GetText(const Brain& brain) const {
  return ListText(brain, Values, "Less", " < ");
}

ValueType Less::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass LessEqual::Describe() {
  return DescribeOrder<LessEqual>("LessEqual");
}

Value LessEqual::Evaluate(int32_t /*id*/, State& state) const {
  return Ordered(state, Values, std::less_equal<float>());
}

std::string LessEqual::GetText(const Brain& brain) const {
  return ListText(brain, Values, "LessEqual", " <= ");
}

ValueType LessEqual::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

}  // namespace qorvan::ai
