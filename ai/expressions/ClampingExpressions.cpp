/*
 * Keeps numbers within limits for an AI graph: picks the smallest or largest of a list, holds a
 * number between two bounds, or sends it back to zero once it reaches a limit. Operands are
 * resolved through the State and read as floats, and the result is always a Float. The two list
 * nodes share one scan and differ only in the comparison they pass to it.
 */
#include "ai/expressions/ClampingExpressions.h"

#include "ai/expressions/ExpressionRules.h"
#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

namespace {

// The first number that `replaces` prefers over every earlier one.
template <class Replaces>
Value Extreme(State& state, const std::vector<Value>& values, Replaces replaces) {
  // The scan starts from the first value, so an empty list needs its own answer, 0.
  if (values.empty()) return Value(0.0f);
  float best = state.Dereference(values[0]).Float();
  for (size_t i = 1; i < values.size(); ++i) {
    const float candidate = state.Dereference(values[i]).Float();
    // Both callers compare strictly, so a tie keeps the earlier value. With less-than, 4, 2, 7
    // goes from 4 to 2 and stays there.
    if (replaces(candidate, best)) best = candidate;
  }
  return Value(best);
}

template <class T>
NodeClass DescribeExtreme(const char* name) {
  return NodeClassBuilder<T>(name)
      .Folder("Clamping")
      .template Field<&T::Values>("Values")
      .Offers(ValueType::Float)
      .MinimumCount(2);
}

}  // namespace

NodeClass Min::Describe() {
  return DescribeExtreme<Min>("Min");
}

Value Min::Evaluate(int32_t /*id*/, State& state) const {
  return Extreme(state, Values, [](float candidate, float best) { return candidate < best; });
}

std::string Min::GetText(const Brain& brain) const {
  return ListText(brain, Values, "Min", " min ");
}

ValueType Min::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Float;
}

NodeClass Max::Describe() {
  return DescribeExtreme<Max>("Max");
}

Value Max::Evaluate(int32_t /*id*/, State& state) const {
  return Extreme(state, Values, [](float candidate, float best) { return candidate > best; });
}

std::string Max::GetText(const Brain& brain) const {
  return ListText(brain, Values, "Max", " max ");
}

ValueType Max::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Float;
}

NodeClass Clamp::Describe() {
  return NodeClassBuilder<Clamp>("Clamp")
      .Folder("Clamping")
      .Field<&Clamp::Value>("Value")
      .Offers(ValueType::Float)
      .Field<&Clamp::Min>("Min")
      .Offers(ValueType::Float)
      .Field<&Clamp::Max>("Max")
      .Offers(ValueType::Float);
}

Value Clamp::Evaluate(int32_t /*id*/, State& state) const {
  const float value = state.Dereference(Value).Float();
  // Min and Max here are this node's own fields, which hide the classes of the same names.
  const float low = state.Dereference(Min).Float();
  const float high = state.Dereference(Max).Float();
  // The lower bound is tested first. With bounds 0 and 10, -3 gives 0, 12 gives 10 and 4 stays 4.
  if (value <= low) return qorvan::ai::Value(low);
  return qorvan::ai::Value(value >= high ? high : value);
}

std::string Clamp::GetText(const Brain& brain) const {
  return "Clamp( " + Value.GetText(&brain) + ")";
}

ValueType Clamp::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Float;
}

NodeClass WrapOver::Describe() {
  return NodeClassBuilder<WrapOver>("WrapOver")
      .Folder("Clamping")
      .Field<&WrapOver::Value>("Value")
      .Offers(ValueType::Float)
      .Field<&WrapOver::Count>("Count")
      .Offers(ValueType::Array)
      .Offers(ValueType::Float);
}

Value WrapOver::Evaluate(int32_t /*id*/, State& state) const {
  const float value = state.Dereference(Value).Float();
  const qorvan::ai::Value count = state.Dereference(Count);
  // An array as the limit stands for its element count, so the node can keep an index inside that
  // array.
  const float limit =
      count.Type == ValueType::Array ? static_cast<float>(count.Count()) : count.Float();
  // This resets rather than taking a remainder: with a limit of 3, 2 stays 2, while 3 and 5 both
  // become 0. There is no lower bound, so -1 stays -1.
  return qorvan::ai::Value(value < limit ? value : 0.0f);
}

std::string WrapOver::GetText(const Brain& brain) const {
  return "WrapOver( " + Count.GetText(&brain) + ")";
}

ValueType WrapOver::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Float;
}

}  // namespace qorvan::ai
