#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/NodeClass.h"
#include "ai/scene/SceneExpression.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Whether level geometry blocks the line of fire from Origin to Target; what stands within
// 0.4 m of Target (the wall a target leans on) does not count.
class IsRaycastObstructed final : public SceneExpression<IsRaycastObstructed, ValueType::Boolean> {
 public:
  qorvan::ai::Value Origin = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

class IsRaycastNotObstructed final
    : public SceneExpression<IsRaycastNotObstructed, ValueType::Boolean> {
 public:
  qorvan::ai::Value Origin = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

}  // namespace qorvan::ai
