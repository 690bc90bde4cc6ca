#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "platform/engine/Math.h"

namespace qorvan::ai {

// Keeps the character between MinDistance and MaxDistance of Position: it backs off when too
// close, follows when too far and charges from beyond ChargeDistance. It never finishes.
class MaintainDistance final : public ActionOf<MaintainDistance> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0), ValueType::Vector3);
  qorvan::ai::Value MinDistance = qorvan::ai::Value(1.0f);
  qorvan::ai::Value MaxDistance = qorvan::ai::Value(2.5f);
  qorvan::ai::Value ChargeDistance = qorvan::ai::Value(6.0f);
  qorvan::ai::Value AvoidSpeed = qorvan::ai::Value(CharacterSpeed::Walk);
  qorvan::ai::Value FollowSpeed = qorvan::ai::Value(CharacterSpeed::Run);
  qorvan::ai::Value ChargeSpeed = qorvan::ai::Value(CharacterSpeed::Sprint);
  qorvan::ai::Value Facing = qorvan::ai::Value(CharacterFacing::None);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
