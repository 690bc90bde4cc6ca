#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

// True when Object holds no live scene object: a value of another kind, an empty reference and
// a destroyed object all count as none.
class IsNull final : public ExpressionOf<IsNull> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

class IsNotNull final : public ExpressionOf<IsNotNull> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

}  // namespace qorvan::ai
