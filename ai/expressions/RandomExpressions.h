#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

// The random expressions draw from the game's seedable source, so a seeded run repeats its
// choices.

// A number between Min and Max, both ends included.
class Random final : public ExpressionOf<Random> {
 public:
  qorvan::ai::Value Min = qorvan::ai::Value(0.0f);
  qorvan::ai::Value Max = qorvan::ai::Value(1.0f);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// True with probability Fraction: never for 0, always for 1.
class Chance final : public ExpressionOf<Chance> {
 public:
  qorvan::ai::Value Fraction = qorvan::ai::Value(0.5f);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// IfGreater with probability Chance, else IfLesser; only the chosen one is resolved.
class ChanceConditional final : public ExpressionOf<ChanceConditional> {
 public:
  qorvan::ai::Value Chance = qorvan::ai::Value(0.5f);
  qorvan::ai::Value IfGreater;
  qorvan::ai::Value IfLesser;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

}  // namespace qorvan::ai
