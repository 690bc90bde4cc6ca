#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "platform/engine/Math.h"

namespace qorvan::ai {

// Walks to a random reachable point near the character whose path keeps clear of Target (by
// MinDistance, or by as much as the character is away from it now when that is less).
class MoveToRandomFrom final : public ActionOf<MoveToRandomFrom> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0), ValueType::Vector3);
  qorvan::ai::Value MinDistance = qorvan::ai::Value(2.0f);
  qorvan::ai::Value MaxDistance = qorvan::ai::Value(10.0f);
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Run);
  qorvan::ai::Value Facing = qorvan::ai::Value(CharacterFacing::None);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
