#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/NodeClass.h"
#include "ai/scene/SceneExpression.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Whether the character sees the object (a character's top, else its position); false without
// an object.
class IsObjectVisible final : public SceneExpression<IsObjectVisible, ValueType::Boolean> {
 public:
  qorvan::ai::Value Target;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

// Whether the character fails to see the object; false without an object.
class IsObjectObstructed final : public SceneExpression<IsObjectObstructed, ValueType::Boolean> {
 public:
  qorvan::ai::Value Target;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

class IsPositionVisible final : public SceneExpression<IsPositionVisible, ValueType::Boolean> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

class IsPositionObstructed final
    : public SceneExpression<IsPositionObstructed, ValueType::Boolean> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

// Where level geometry first blocks the line from Origin to Target (counted from MinDistance
// on); Target itself when the line is clear.
class Raycast final : public SceneExpression<Raycast, ValueType::Vector3> {
 public:
  qorvan::ai::Value Origin = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value MinDistance = qorvan::ai::Value(0.5f);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
};

}  // namespace qorvan::ai
