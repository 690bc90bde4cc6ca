#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "platform/engine/Math.h"

namespace qorvan::ai {

// Backs straight away from Position until Distance is covered. Only progress along the way
// away counts, so being pushed sideways or back does not finish it early.
class MoveDistanceFrom final : public ActionOf<MoveDistanceFrom> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0), ValueType::Vector3);
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Walk);
  qorvan::ai::Value Distance = qorvan::ai::Value(1.0f);
  qorvan::ai::Value Facing = qorvan::ai::Value(CharacterFacing::None);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
