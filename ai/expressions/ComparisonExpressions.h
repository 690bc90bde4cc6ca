#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

// True when every later value is equal to the first (strict equality of Value::IsEqual).
class Equal final : public ExpressionOf<Equal> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// False as soon as a later value is equal to the first.
class NotEqual final : public ExpressionOf<NotEqual> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// The ordering comparisons hold the first value against each of the others (not each
// against its neighbour), and only between numbers: any other kind makes them false.
class Greater final : public ExpressionOf<Greater> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

class GreaterEqual final : public ExpressionOf<GreaterEqual> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

class Less final : public ExpressionOf<Less> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

class LessEqual final : public ExpressionOf<LessEqual> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

}  // namespace qorvan::ai
