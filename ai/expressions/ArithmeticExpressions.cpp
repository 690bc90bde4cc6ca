/*
 * Evaluates the arithmetic nodes of an AI graph. Operands are resolved through the State first.
 * Sums and differences then run in one Vec3 beside a separate kind that starts as Float and widens
 * with each operand, and the kind decides at the end how much of the Vec3 is returned. Division
 * instead keeps its first operand's kind and scales it. Nothing is stored between evaluations, so
 * each result depends only on the node's fields and the State.
 */
#include "ai/expressions/ArithmeticExpressions.h"

#include "ai/expressions/ExpressionRules.h"
#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

namespace {

using platform::engine::Vec3;

// The kind after taking in one more element: vectors widen it, nothing narrows it.
ValueType Widen(ValueType kind, ValueType element) {
  if (element == ValueType::Vector3) return ValueType::Vector3;
  // Vector2 widens only a Float, so a Vector2 met after a Vector3 leaves the result a Vector3.
  if (element == ValueType::Vector2 && kind == ValueType::Float) return ValueType::Vector2;
  return kind;
}

// Clears z for a Vector2, because plain numbers were added to all three components. 1 + (2, 3)
// accumulates to (3, 4, 1) and must come out as (3, 4, 0).
Value OfKind(ValueType kind, const Vec3& sum) {
  return Value(kind == ValueType::Vector2 ? Vec3(sum.x, sum.y, 0) : sum, kind);
}

// A Float result is read from x alone. 2 + 3 accumulates to (5, 5, 5) and gives 5; y and z matter
// only once a vector has widened the kind.
Value AsFloatOrVector(ValueType kind, const Vec3& sum) {
  return kind == ValueType::Float ? Value(sum.x) : OfKind(kind, sum);
}

// Adds (sign 1) or takes off (sign -1) one element by its kind.
void Accumulate(Vec3& sum, const Value& element, float sign) {
  // Kinds outside these three change nothing here, and Widen ignores them too, so such an operand
  // drops out of the result.
  switch (element.Type) {
    case ValueType::Float:
      sum += Vec3(sign * element.Float());
      break;
    case ValueType::Vector2:
      sum.x += sign * element.Vector.x;
      sum.y += sign * element.Vector.y;
      break;
    case ValueType::Vector3:
      sum += sign * element.Vector;
      break;
    default:
      break;
  }
}

bool IsArithmetic(ValueType type) {
  return type == ValueType::Float || type == ValueType::Vector2 || type == ValueType::Vector3;
}

template <class T>
NodeClass DescribeArithmetic(const char* name) {
  // The builder's type depends on T, so the member template call needs the word template to parse.
  return NodeClassBuilder<T>(name)
      .Folder("Arithmetic")
      .template Field<&T::Values>("Values")
      .MinimumCount(2)
      .OnlyArithmeticType()
      .DefaultValueType(ValueType::Float);
}

}  // namespace

NodeClass Add::Describe() {
  return DescribeArithmetic<Add>("Add");
}

Value Add::Evaluate(int32_t /*id*/, State& state) const {
  Vec3 sum(0.0f);
  ValueType kind = ValueType::Float;
  for (const Value& value : Values) {
    const Value element = state.Dereference(value);
    Accumulate(sum, element, 1.0f);
    kind = Widen(kind, element.Type);
  }
  return AsFloatOrVector(kind, sum);
}

std::string Add::GetText(const Brain& brain) const {
  return ListText(brain, Values, "Add", " + ");
}

ValueType Add::GetReturnType(const Brain& brain) const {
  return ArithmeticReturnType(brain, Values);
}

NodeClass Subtract::Describe() {
  return DescribeArithmetic<Subtract>("Subtract");
}

Value Subtract::Evaluate(int32_t /*id*/, State& state) const {
  Vec3 rest(0.0f);
  ValueType kind = ValueType::Float;
  for (size_t i = 0; i < Values.size(); ++i) {
    const Value element = state.Dereference(Values[i]);
    // The first operand seeds the result instead of being subtracted. For 5 - 2 the seed (5, 0, 0)
    // becomes (3, -2, -2), and x gives 3. A first operand of a non-arithmetic kind leaves the seed
    // at zero.
    if (i == 0) {
      if (IsArithmetic(element.Type)) rest = element.Vector;
    } else {
      Accumulate(rest, element, -1.0f);
    }
    kind = Widen(kind, element.Type);
  }
  return AsFloatOrVector(kind, rest);
}

std::string Subtract::GetText(const Brain& brain) const {
  return ListText(brain, Values, "Subract()", " - ", "Subtract(...)");
}

ValueType Subtract::GetReturnType(const Brain& brain) const {
  return ArithmeticReturnType(brain, Values);
}

NodeClass Divide::Describe() {
  return DescribeArithmetic<Divide>("Divide");
}

Value Divide::Evaluate(int32_t /*id*/, State& state) const {
  if (Values.empty()) return Value(0.0f);
  Value result = state.Dereference(Values[0]);
  // Divisors apply one after another, so 24, 3, 2 gives 24 / 3 / 2 = 4. Only the components
  // change; the type stays that of the first operand, so (6, 9, 3) by 3 is the vector (2, 3, 1).
  for (size_t i = 1; i < Values.size(); ++i) result.Vector /= state.Dereference(Values[i]).Float();
  return result;
}

std::string Divide::GetText(const Brain& brain) const {
  return ListText(brain, Values, "Divide", " / ");
}

ValueType Divide::GetReturnType(const Brain& brain) const {
  return ArithmeticReturnType(brain, Values);
}

NodeClass Inc::Describe() {
  return NodeClassBuilder<Inc>("Inc")
      .Folder("Arithmetic")
      .Field<&Inc::Value>("Value")
      .Offers(ValueType::Float);
}

Value Inc::Evaluate(int32_t /*id*/, State& state) const {
  // The operand itself is not changed; the sum is a new value. The member Value hides the type of
  // the same name inside the class, hence the qualified name.
  return qorvan::ai::Value(state.Dereference(Value).Float() + 1.0f);
}

std::string Inc::GetText(const Brain& brain) const {
  return "Inc(" + Value.GetText(&brain) + ")";
}

ValueType Inc::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Float;
}

NodeClass Dec::Describe() {
  return NodeClassBuilder<Dec>("Dec")
      .Folder("Arithmetic")
      .Field<&Dec::Value>("Value")
      .Offers(ValueType::Float);
}

Value Dec::Evaluate(int32_t /*id*/, State& state) const {
  return qorvan::ai::Value(state.Dereference(Value).Float() - 1.0f);
}

std::string Dec::GetText(const Brain& brain) const {
  return "Dec(" + Value.GetText(&brain) + ")";
}

ValueType Dec::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Float;
}

}  // namespace qorvan::ai
