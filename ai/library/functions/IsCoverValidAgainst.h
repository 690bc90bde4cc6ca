#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/NodeClass.h"
#include "ai/scene/SceneExpression.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Whether standing at PositionInCover on Cover is worth it against an enemy at Enemy: not too
// close nor too far, the spot free of other characters, shielded and able to fire back.
class IsCoverValidAgainst final : public SceneExpression<IsCoverValidAgainst, ValueType::Boolean> {
 public:
  qorvan::ai::Value Cover;
  qorvan::ai::Value PositionInCover =
      qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Enemy = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value MinDistance = qorvan::ai::Value(4.0f);
  qorvan::ai::Value MaxDistance = qorvan::ai::Value(30.0f);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

}  // namespace qorvan::ai
