/*
 * Holds rules that expression classes share: labels for lists, the result kind of arithmetic, the
 * readable length of an array and the character's position. The functions keep no state.
 */
#include "ai/expressions/ExpressionRules.h"

#include <algorithm>

#include "ai/graph/Brain.h"
#include "ai/value/BuiltinValue.h"

namespace qorvan::ai {

std::string ListText(const Brain& brain, const std::vector<Value>& values,
                     std::string_view emptyText, std::string_view separator,
                     std::string_view moreText) {
  switch (values.size()) {
    case 0:
      return std::string(emptyText);
    case 1:
      return values[0].GetText(&brain);
    case 2:
      return values[0].GetText(&brain) + std::string(separator) + values[1].GetText(&brain);
    default:
      return std::string(moreText);
  }
}

std::string ListText(const Brain& brain, const std::vector<Value>& values, std::string_view name,
                     std::string_view separator) {
  const std::string prefix(name);
  // Five arguments select the longer overload, so this does not call itself. The joined strings
  // live until the call returns, which keeps the views onto them valid.
  return ListText(brain, values, prefix + "()", separator, prefix + "(...)");
}

ValueType ArithmeticReturnType(const Brain& brain, const std::vector<Value>& values) {
  ValueType widest = ValueType::Float;
  for (const Value& value : values) {
    const ValueType type = brain.GetValueType(value);
    // Nothing is wider than Vector3, so the search can stop here, while a Vector2 must let it go
    // on in case a Vector3 follows.
    if (type == ValueType::Vector3) return ValueType::Vector3;
    if (type == ValueType::Vector2) widest = ValueType::Vector2;
  }
  return widest;
}

int32_t CountedElements(const Value& array) {
  if (!array.Array) return 0;
  // Clamping happens in 64 bits before the cast: with 4 stored elements, a count of -3 gives 0 and
  // a count of 10 gives 4.
  return static_cast<int32_t>(
      std::clamp<int64_t>(array.Count(), 0, static_cast<int64_t>(array.Array->size())));
}

platform::engine::Vec3 CharacterPosition(const State& state) {
  return state.GetBuiltin(static_cast<int32_t>(BuiltinValue::SelfPosition)).Vector;
}

}  // namespace qorvan::ai
