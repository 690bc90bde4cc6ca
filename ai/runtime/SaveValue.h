#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

// Stores what Value resolves to in the character's run-time values under the graph variable
// Variable, and yields it. The runner evaluates these when a transition fires or on every layer
// update, as the brain's save lists say.
class SaveValue final : public ExpressionOf<SaveValue> {
 public:
  int32_t Variable = 0;
  qorvan::ai::Value Value;

  SaveValue() = default;
  // Starts Value as a copy of the variable's default, when the brain has that variable.
  SaveValue(const Brain& brain, int32_t variable);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
  bool IsValueSaving() const override { return true; }
};

}  // namespace qorvan::ai
