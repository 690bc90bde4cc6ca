#pragma once

#include <string>
#include <string_view>

#include "ai/graph/Brain.h"
#include "ai/nodes/BaseExpression.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

// Base of the sensing expressions, whose kind never depends on their parameters.
template <class T, ValueType Returns>
class SceneExpression : public ExpressionOf<T> {
 public:
  ValueType GetReturnType(const Brain& /*brain*/) const final { return Returns; }
};

// "Name(argument)": how a query over one subject is labelled in the graph.
inline std::string CallText(std::string_view name, const Value& argument, const Brain& brain) {
  std::string text(name);
  text += '(';
  text += argument.GetText(&brain);
  text += ')';
  return text;
}

}  // namespace qorvan::ai
