#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

// The distance between the vectors A and B hold as stored: an object value counts as the
// origin, not as where its object stands.
class Distance final : public ExpressionOf<Distance> {
 public:
  qorvan::ai::Value A = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value B = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// The distances and directions below measure from the character; a state without one measures
// from the world origin.

// How far the character is from Target (a position, or an object's position).
class DistanceTo final : public ExpressionOf<DistanceTo> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// True when Position lies from Min to Max away from the character, both ends included.
class IsWithinRange final : public ExpressionOf<IsWithinRange> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Min = qorvan::ai::Value(0.0f);
  qorvan::ai::Value Max = qorvan::ai::Value(10.0f);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// The unit direction from Target to the character; zero when they stand on the same spot.
class DirectionFrom final : public ExpressionOf<DirectionFrom> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// The unit direction from the character to Target; zero when they stand on the same spot.
class DirectionTo final : public ExpressionOf<DirectionTo> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

}  // namespace qorvan::ai
