#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/NodeClass.h"
#include "ai/scene/SceneExpression.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// A bool parameter of the character's animation controller; false without a controller.
class GetAnimatorBool final : public SceneExpression<GetAnimatorBool, ValueType::Boolean> {
 public:
  qorvan::ai::Value Name = qorvan::ai::Value("");

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

// A float parameter of the character's animation controller; 0 without a controller.
class GetAnimatorFloat final : public SceneExpression<GetAnimatorFloat, ValueType::Float> {
 public:
  qorvan::ai::Value Name = qorvan::ai::Value("");

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

}  // namespace qorvan::ai
