#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

// True when the list has values and all of them are true.
class And final : public ExpressionOf<And> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

class Or final : public ExpressionOf<Or> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// True when exactly one value of the list is true.
class Xor final : public ExpressionOf<Xor> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

class Not final : public ExpressionOf<Not> {
 public:
  qorvan::ai::Value Value;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// IfTrue or IfFalse by Condition; only the chosen one is resolved, so the other branch's
// expressions (and their saves) do not run.
class Conditional final : public ExpressionOf<Conditional> {
 public:
  qorvan::ai::Value Condition;
  qorvan::ai::Value IfTrue;
  qorvan::ai::Value IfFalse;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

}  // namespace qorvan::ai
