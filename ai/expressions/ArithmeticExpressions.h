#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

// Sums numbers and vectors; a number adds to every component, and the result is as wide as the
// widest vector summed.
class Add final : public ExpressionOf<Add> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// The first value minus the others; a leading number starts as (f, 0, 0), a later one is taken
// off every component.
class Subtract final : public ExpressionOf<Subtract> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// The first value, of its own kind, divided by the number of each later one. Dividing by zero
// gives infinities or not-a-number, as floats do; it never stops the game.
class Divide final : public ExpressionOf<Divide> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

class Inc final : public ExpressionOf<Inc> {
 public:
  qorvan::ai::Value Value;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

class Dec final : public ExpressionOf<Dec> {
 public:
  qorvan::ai::Value Value;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

}  // namespace qorvan::ai
