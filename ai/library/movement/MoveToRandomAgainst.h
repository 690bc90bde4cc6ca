#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/BuiltinValue.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Walks to a random reachable point near the character, away from other characters and, with
// MaintainSight, one from which SightGround stays in sight. With no such point it stays put.
class MoveToRandomAgainst final : public ActionOf<MoveToRandomAgainst> {
 public:
  qorvan::ai::Value SightGround;
  qorvan::ai::Value MaintainSight = qorvan::ai::Value(true);
  qorvan::ai::Value SightDistance =
      qorvan::ai::Value::Builtin(static_cast<int32_t>(BuiltinValue::ViewDistance));
  qorvan::ai::Value MinDistance = qorvan::ai::Value(2.0f);
  qorvan::ai::Value MaxDistance = qorvan::ai::Value(10.0f);
  // Points with another character this close are passed over.
  qorvan::ai::Value AvoidRange = qorvan::ai::Value(2.0f);
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Walk);
  qorvan::ai::Value Facing = qorvan::ai::Value(CharacterFacing::None);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
