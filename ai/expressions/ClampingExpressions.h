#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

// The smallest number of the list; 0 for an empty one.
class Min final : public ExpressionOf<Min> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// The largest number of the list; 0 for an empty one.
class Max final : public ExpressionOf<Max> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// Value held between Min and Max; Min wins when the two are crossed.
class Clamp final : public ExpressionOf<Clamp> {
 public:
  qorvan::ai::Value Value;
  qorvan::ai::Value Min = qorvan::ai::Value(0.0f);
  qorvan::ai::Value Max = qorvan::ai::Value(1.0f);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// Value while it is below Count (a number, or an array's element count), else 0: an index that
// starts over once it runs past the end. No remainder is taken.
class WrapOver final : public ExpressionOf<WrapOver> {
 public:
  qorvan::ai::Value Value;
  qorvan::ai::Value Count;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

}  // namespace qorvan::ai
