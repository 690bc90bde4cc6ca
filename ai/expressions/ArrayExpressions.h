#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

// How many non-empty values the list holds, counting into nested arrays.
class Count final : public ExpressionOf<Count> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

class IsEmpty final : public ExpressionOf<IsEmpty> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

class IsNotEmpty final : public ExpressionOf<IsNotEmpty> {
 public:
  std::vector<qorvan::ai::Value> Values;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// Element Value of Array, resolved. Outside the storage the answer is an all-zero value of the
// array's element kind, so a caller reading a position gets the origin rather than nothing.
class Index final : public ExpressionOf<Index> {
 public:
  qorvan::ai::Value Value;
  qorvan::ai::Value Array;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// Where Value first occurs in Array's storage (compared as stored, not resolved); -1 when absent.
class IndexOf final : public ExpressionOf<IndexOf> {
 public:
  qorvan::ai::Value Value;
  qorvan::ai::Value Array;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

class Contains final : public ExpressionOf<Contains> {
 public:
  qorvan::ai::Value Value;
  qorvan::ai::Value Array;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// The mean position of the live scene objects the list names; not-a-number when it names none.
class AveragePosition final : public ExpressionOf<AveragePosition> {
 public:
  std::vector<qorvan::ai::Value> Objects;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

}  // namespace qorvan::ai
